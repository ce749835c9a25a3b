#pragma once

#include <QImage>

namespace quillox::reader {

// A preview and the number of pages the document has.
struct RenderedPage {
    QImage image;
    int pageCount = 1;
};

} // namespace quillox::reader
