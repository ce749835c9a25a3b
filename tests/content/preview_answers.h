#pragma once

#include "content/document_reader.h"

#include <QImage>
#include <QString>

namespace quillox::testing {

// A preview job's answer: the image and page count, or the reason there is none.
struct PreviewAnswer {
    QImage image;
    int pageCount = 0;
    QString failure;
};

// Settings that start the reader this build made, its test switch on.
content::ReaderSettings testReaderSettings();

// Waits, running the event loop, for the job's answer; fails the test after a minute.
PreviewAnswer answerOf(content::DocumentReader& reader, content::DocumentReader::JobId job);
// Requests the preview and waits for its answer.
PreviewAnswer previewOf(content::DocumentReader& reader, const QString& path, int wantedSize,
                        int pageIndex = 0);

} // namespace quillox::testing
