/*
 * Routes one preview job by the kind its first bytes reveal. Texts are drawn from those bytes
 * alone, while PDFs and pictures are read through a QFile opened on the job's descriptor. Page
 * indexes past the first are refused for texts and pictures.
 */
#include "reader/preview_job.h"

#include "reader/document_kind.h"
#include "reader/pdf_preview.h"
#include "reader/picture_preview.h"
#include "reader/preview_failure.h"
#include "reader/text_preview.h"

#include <QFile>

namespace quillox::reader {

RenderedPage previewDocument(int descriptor, const QByteArray& head, int pageIndex, int wanted) {
    const KindOfDocument found = documentKind(head);
    const DocumentKind kind = found.kind;
    if (kind == DocumentKind::Other)
        throw PreviewFailure("no preview for this kind");
    if (kind == DocumentKind::Text) {
        if (pageIndex > 0)
            throw PreviewFailure("a text has only its first page previewed");
        return textPreview(head, wanted);
    }
    QFile document;
    // DontCloseHandle leaves the descriptor open when the QFile goes away, for whoever owns it to
    // close.
    if (!document.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw PreviewFailure("the file cannot be read");
    if (kind == DocumentKind::Pdf)
        return pdfPreview(document, pageIndex, wanted);
    if (pageIndex > 0)
        throw PreviewFailure("a picture has only one page");
    return picturePreview(document, found.pictureFormat, wanted);
}

} // namespace quillox::reader
