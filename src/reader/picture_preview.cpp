#include "reader/picture_preview.h"

#include "reader/preview_failure.h"
#include "reader/preview_image.h"

#include <QImageReader>

namespace quillox::reader {

namespace {

// Qt refuses to decode a picture whose pixels would take more than this, whatever its header
// claims; well inside the reader's address space limit.
constexpr int allocationLimitMiB = 512;

} // namespace

RenderedPage picturePreview(QIODevice& document, const QByteArray& format, int wanted) {
    QImageReader reader(&document, format);
    // Only the reader of the format the contents showed: no other was loaded beforehand.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(allocationLimitMiB);
    reader.setAutoTransform(true);
    // Set before decoding, so that readers that can (JPEG) decode at the small size.
    if (const QSize size = reader.size(); size.isValid())
        reader.setScaledSize(fittedSize(size, wanted));
    const QImage image = reader.read();
    if (image.isNull())
        throw PreviewFailure("the picture cannot be read: " +
                             reader.errorString().toLower().toStdString());
    return {answerImage(image, wanted), 1};
}

} // namespace quillox::reader
