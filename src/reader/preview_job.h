#pragma once

#include "reader/rendered_page.h"

namespace quillox::reader {

// The preview of the document open on descriptor, or PreviewFailure saying why there is none.
RenderedPage previewDocument(int descriptor, const QByteArray& head, int pageIndex, int wanted);

} // namespace quillox::reader
