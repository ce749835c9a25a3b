#pragma once

#include "reader/rendered_page.h"

#include <QIODevice>

namespace quillox::reader {

// Draws one page of a PDF so that its longest side is wanted pixels.
RenderedPage pdfPreview(QIODevice& document, int pageIndex, int wanted);

} // namespace quillox::reader
