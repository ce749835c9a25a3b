/*
 * Splices text chunks into an encoded PNG right after its header chunk, leaving every other byte
 * as it was; each new chunk gets its own length and CRC.
 */
#include "content/png_text_chunks.h"

#include <QtEndian>
#include <zlib.h>

namespace quillox::content {
namespace {

const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
// Signature 8, then IHDR's length 4, type 4, data 13 and CRC 4: the header chunk ends at byte 33.
constexpr qsizetype headerChunkEnd = 8 + 4 + 4 + 13 + 4;

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray chunk(const QByteArray& type, const QByteArray& data) {
    const QByteArray typed = type + data;
    // The CRC covers type and data but not the length field, as PNG requires.
    const auto crc = ::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                             static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<quint32>(data.size())) + typed +
           bigEndian(static_cast<quint32>(crc));
}

bool isAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

QByteArray textChunk(const QByteArray& key, QString value) {
    // A NUL would end the text early in every reader.
    value.remove(QChar(0));
    // Only ASCII values go to tEXt, so toLatin1 loses nothing.
    if (isAscii(value))
        return chunk("tEXt", key + '\0' + value.toLatin1());
    // Not compressed, no language, no translated key.
    return chunk("iTXt", key + QByteArray("\0\0\0\0\0", 5) + value.toUtf8());
}

} // namespace

QByteArray withTextChunks(const QByteArray& png, const PngTexts& texts) {
    // IHDR's length field sits at offset 8 and its type at offset 12; anything else is not a
    // well-formed start.
    if (png.size() < headerChunkEnd || !png.startsWith(signature) || png.mid(12, 4) != "IHDR" ||
        qFromBigEndian<quint32>(png.constData() + 8) != 13)
        return {};
    QByteArray result = png.left(headerChunkEnd);
    for (const auto& [key, value] : texts)
        result += textChunk(key, value);
    result += png.mid(headerChunkEnd);
    return result;
}

} // namespace quillox::content
