#pragma once

#include "reader/rendered_page.h"

#include <QIODevice>

namespace quillox::reader {

// Decodes a picture of the format (Qt's name) at no more than wanted pixels a side, turned as its
// EXIF data says.
RenderedPage picturePreview(QIODevice& document, const QByteArray& format, int wanted);

} // namespace quillox::reader
