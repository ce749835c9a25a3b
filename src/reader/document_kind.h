#pragma once

#include <QByteArray>
#include <QList>

namespace quillox::reader {

enum class DocumentKind { Pdf, Picture, Text, Other };

struct KindOfDocument {
    DocumentKind kind = DocumentKind::Other;
    QByteArray pictureFormat; // Qt's name of the picture's format
};

// The picture formats previewed: those of scans, cameras and the web. Only their readers are
// loaded, all before the reader confines itself.
QList<QByteArray> previewedPictureFormats();

// The first bytes of a document, as much as telling its kind or drawing its first lines needs.
QByteArray documentHead(int descriptor, qsizetype size);

// The kind by the contents alone: the reader has no file name to go by.
KindOfDocument documentKind(const QByteArray& head);

} // namespace quillox::reader
