#include "reader/library_warm_up.h"

#include "reader/document_kind.h"
#include "reader/pdf_preview.h"
#include "reader/text_preview.h"

#include <QBuffer>
#include <QImageReader>

namespace quillox::reader {

namespace {

// One page with a line in a standard font that the PDF does not carry, which poppler finds
// through fontconfig as it would for many real documents.
const QByteArray pageWithText = "%PDF-1.4\n"
                                "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 20 20]"
                                "/Resources<</Font<</F1 4 0 R>>>>/Contents 5 0 R>>endobj\n"
                                "4 0 obj<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>endobj\n"
                                "5 0 obj<</Length 29>>stream\n"
                                "BT /F1 12 Tf 2 5 Td (x) Tj ET\n"
                                "endstream endobj\n"
                                "trailer<</Root 1 0 R>>\n"
                                "%%EOF\n";

} // namespace

void warmUpLibraries() {
    documentKind(pageWithText);
    for (const QByteArray& format : previewedPictureFormats()) {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader(&empty, format).canRead();
    }
    QBuffer pdf;
    pdf.setData(pageWithText);
    pdf.open(QIODevice::ReadOnly);
    pdfPreview(pdf, 0, 16);
    textPreview("x", 16);
}

} // namespace quillox::reader
