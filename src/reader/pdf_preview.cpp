/*
 * Renders one PDF page with poppler at the resolution that makes its longest side the wanted size,
 * returning the image with the page count or throwing PreviewFailure with a reason.
 */
#include "reader/pdf_preview.h"

#include "reader/preview_failure.h"
#include "reader/preview_image.h"

#include <algorithm>
#include <poppler-qt6.h>

namespace quillox::reader {

RenderedPage pdfPreview(QIODevice& document, int pageIndex, int wanted) {
    // One document object per job: the reader works on one job at a time on one thread.
    const auto pdf = Poppler::Document::load(&document);
    if (!pdf)
        throw PreviewFailure("the PDF is damaged");
    if (pdf->isLocked())
        throw PreviewFailure("the PDF is protected by a password");
    const int pageCount = pdf->numPages();
    if (pageCount <= 0)
        throw PreviewFailure("the PDF has no pages");
    // Messages number pages from 1: index 2 is reported as page 3.
    if (pageIndex >= pageCount)
        throw PreviewFailure("the PDF has no page " + std::to_string(pageIndex + 1));
    pdf->setRenderHint(Poppler::Document::Antialiasing);
    pdf->setRenderHint(Poppler::Document::TextAntialiasing);
    const auto page = pdf->page(pageIndex);
    const QSizeF points = page ? page->pageSizeF() : QSizeF();
    if (points.isEmpty())
        throw PreviewFailure("the PDF's page " + std::to_string(pageIndex + 1) + " is damaged");
    // Points are 1/72 inch: for an A4 page of 595 × 842 points and 400 wanted, 72 × 400 / 842 ≈
    // 34.2 dpi, giving 400 pixels on the long side.
    const double resolution = 72.0 * wanted / std::max(points.width(), points.height());
    const QImage image = page->renderToImage(resolution, resolution);
    if (image.isNull())
        throw PreviewFailure("the PDF's page " + std::to_string(pageIndex + 1) +
                             " cannot be drawn");
    return {answerImage(image, wanted), pageCount};
}

} // namespace quillox::reader
