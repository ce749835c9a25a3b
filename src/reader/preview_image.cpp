/*
 * Fits a decoded picture into a square of wanted pixels a side and converts it to premultiplied
 * ARGB, the form every image answer takes.
 */
#include "reader/preview_image.h"

#include <algorithm>

namespace quillox::reader {

QSize fittedSize(QSize size, int wanted) {
    if (size.width() <= wanted && size.height() <= wanted)
        return size;
    const QSize fitted = size.scaled(wanted, wanted, Qt::KeepAspectRatio);
    // scaled can round a thin side down to zero: 1000×1 into 100 gives 100×0, which the floor
    // turns into 100×1.
    return {std::max(1, fitted.width()), std::max(1, fitted.height())};
}

QImage answerImage(const QImage& image, int wanted) {
    const QSize fitted = fittedSize(image.size(), wanted);
    const QImage sized = fitted == image.size() ? image
                                                : image.scaled(fitted, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation);
    return sized.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace quillox::reader
