#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

namespace quillox::content {

using PngTexts = QList<std::pair<QByteArray, QString>>;

// The encoded PNG with a text chunk for each key and value, placed right after the header chunk
// so that readers meet them before the image data: tEXt where the value is ASCII, which is what
// the desktop's thumbnail readers look for, iTXt (UTF-8) otherwise. Keys are 1 to 79 printable
// ASCII characters. Empty when the bytes do not start with a PNG signature and header chunk.
QByteArray withTextChunks(const QByteArray& png, const PngTexts& texts);

} // namespace quillox::content
