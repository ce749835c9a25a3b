#pragma once

#include "reader/rendered_page.h"

#include <QByteArray>

namespace quillox::reader {

// How much of a text the preview reads: more than its first lines fill.
constexpr qsizetype textPreviewBytes = 16 * 1024;

// The first lines of a text drawn on a page whose longest side is wanted pixels.
RenderedPage textPreview(const QByteArray& head, int wanted);

} // namespace quillox::reader
