/*
 * Tells a document's kind from its first bytes. documentHead reads them from the descriptor with
 * pread, and documentKind asks Qt's MIME database about them and maps the type through a fixed
 * table to a kind and, for pictures, Qt's format name.
 */
#include "reader/document_kind.h"

#include "reader/preview_failure.h"

#include <QMimeDatabase>
#include <cerrno>
#include <unistd.h>

namespace quillox::reader {

QByteArray documentHead(int descriptor, qsizetype size) {
    QByteArray head(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t read = ::pread(descriptor, head.data() + got, size_t(size - got), got);
        if (read == 0)
            break;
        if (read < 0) {
            if (errno == EINTR)
                continue;
            throw PreviewFailure("the file cannot be read");
        }
        got += read;
    }
    // Fewer bytes than asked come back at end of file: asking 4096 of a 1000-byte file gives 1000.
    head.truncate(got);
    return head;
}

namespace {

struct PictureFormat {
    const char* mimeType;
    const char* format;
};

constexpr PictureFormat pictureFormats[] = {
    {"image/png", "png"},   {"image/jpeg", "jpeg"}, {"image/bmp", "bmp"},
    {"image/tiff", "tiff"}, {"image/gif", "gif"},   {"image/webp", "webp"},
};

} // namespace

QList<QByteArray> previewedPictureFormats() {
    QList<QByteArray> formats;
    for (const auto& picture : pictureFormats)
        formats.append(picture.format);
    return formats;
}

KindOfDocument documentKind(const QByteArray& head) {
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    // inherits also matches subtypes, and the first test that matches wins, so text/plain is tried
    // last.
    if (type.inherits("application/pdf"))
        return {DocumentKind::Pdf, {}};
    for (const auto& picture : pictureFormats)
        if (type.inherits(picture.mimeType))
            return {DocumentKind::Picture, picture.format};
    if (type.inherits("text/plain"))
        return {DocumentKind::Text, {}};
    return {DocumentKind::Other, {}};
}

} // namespace quillox::reader
