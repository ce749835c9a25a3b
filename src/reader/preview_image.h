#pragma once

#include <QImage>
#include <QSize>

namespace quillox::reader {

// The size that fits within wanted × wanted pixels with the same shape, never larger than
// size itself and never smaller than one pixel a side.
QSize fittedSize(QSize size, int wanted);

// The image as an answer carries it: no side longer than wanted, premultiplied ARGB.
QImage answerImage(const QImage& image, int wanted);

} // namespace quillox::reader
