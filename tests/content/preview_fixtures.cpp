/*
 * Builds the files the reader tests feed in: PDFs written by QPdfWriter or by hand, pictures
 * encoded through QImageWriter, a JPEG given an EXIF orientation segment, and a PNG assembled
 * chunk by chunk whose header claims more than its data holds. The helpers in the unnamed
 * namespace serve that PNG: appendChunk writes each chunk's big-endian length, its type and data,
 * and a checksum over them.
 */
#include "preview_fixtures.h"

#include <QBuffer>
#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QtEndian>

namespace quillox::testing {

namespace {

void appendBig32(QByteArray& bytes, quint32 value) {
    const quint32 big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), 4);
}

quint32 crc32(const QByteArray& bytes) {
    // The CRC-32 that PNG chunks carry, computed one bit at a time with the reflected polynomial
    // 0xedb88320; 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, which
    // decides whether the polynomial is applied.
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(QByteArray& png, const QByteArray& type, const QByteArray& data) {
    appendBig32(png, quint32(data.size()));
    png += type + data;
    // The checksum covers the type and the data but not the length.
    appendBig32(png, crc32(type + data));
}

} // namespace

QByteArray textPdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // Every page after the first needs newPage; the painter keeps drawing onto the writer's
        // current page.
        if (page > 1)
            writer.newPage();
        QFont font("Sans");
        font.setPointSize(12);
        painter.setFont(font);
        painter.drawText(QPointF(500, 800),
                         "Invoice for the quarter, page " + QString::number(page));
        font.setPointSize(120);
        painter.setFont(font);
        // The large digit moves 600 units right on each page, so every page carries different ink
        // at a different place.
        painter.drawText(QPointF(500 + 600 * page, 4000), QString::number(page));
    }
    painter.end();
    return bytes;
}

QByteArray pdfWithUnembeddedFont() {
    return "%PDF-1.4\n"
           "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]"
           "/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>endobj\n"
           "4 0 obj<</Type/Font/Subtype/Type1/BaseFont/Courier-Bold>>endobj\n"
           "5 0 obj<</Length 43>>stream\n"
           "BT /F1 48 Tf 10 30 Td (WWWWWWWWW) Tj ET    \n"
           "endstream endobj\n"
           "trailer<</Root 1 0 R>>\n"
           "%%EOF\n";
}

QByteArray pdfWithEndlessPages() {
    return "%PDF-1.4\n"
           "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[2 0 R]/Count 1>>endobj\n"
           "trailer<</Root 1 0 R>>\n"
           "%%EOF\n";
}

QImage markedPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Red fills a quarter of the width and a quarter of the height from the top left: for 300 ×
    // 200, a 75 × 50 block.
    QPainter(&image).fillRect(0, 0, width / 4, height / 4, Qt::red);
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

QByteArray jpegWithOrientation(const QImage& image, quint16 orientation) {
    // Exif, then a little-endian TIFF header and one entry: Orientation (0x0112), SHORT.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    // The orientation is written low byte first, as the little-endian header requires; two zero
    // bytes then fill the 4-byte value field, and four more end the directory.
    exif.append(char(orientation & 0xff)).append(char(orientation >> 8));
    exif.append(QByteArray(2, '\0')).append(QByteArray(4, '\0'));
    QByteArray segment("\xff\xe1", 2);
    // A JPEG segment's length counts its own two length bytes: 24 + 2 + 2 + 4 = 32 bytes of EXIF
    // give 34.
    segment.append(char((exif.size() + 2) >> 8)).append(char((exif.size() + 2) & 0xff));
    segment += exif;
    QByteArray jpeg = encoded(image, "jpeg");
    // Inserted at offset 2, right after the JPEG's two-byte start-of-image marker, so that it is
    // the first segment.
    return jpeg.insert(2, segment);
}

QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    appendBig32(header, width);
    appendBig32(header, height);
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits RGBA, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace quillox::testing
