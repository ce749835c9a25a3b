/*
 * Lets the document reader tests wait for answers synchronously: answerOf runs a local event loop
 * until previewReady or previewFailed carries the wanted job id, and previewOf requests a preview
 * and then waits for it in the same way.
 */
#include "preview_answers.h"

#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace quillox::testing {

content::ReaderSettings testReaderSettings() {
    content::ReaderSettings settings;
    // QUILLOX_READER_PROGRAM is the reader program the build defines; testFaults is switched on
    // for the tests that make the reader misbehave on purpose.
    settings.program = QUILLOX_READER_PROGRAM;
    settings.testFaults = true;
    return settings;
}

PreviewAnswer answerOf(content::DocumentReader& reader, content::DocumentReader::JobId job) {
    PreviewAnswer answer;
    bool answered = false;
    QEventLoop loop;
    const auto ready = QObject::connect(&reader, &content::DocumentReader::previewReady,
                                        [&](quint64 id, const QImage& image, int pageCount) {
                                            // Answers to other jobs are ignored, so one job's
                                            // answer is never taken for another's.
                                            if (id == job) {
                                                answer.image = image;
                                                answer.pageCount = pageCount;
                                                answered = true;
                                                loop.quit();
                                            }
                                        });
    const auto failed = QObject::connect(&reader, &content::DocumentReader::previewFailed,
                                         [&](quint64 id, const QString& reason, bool) {
                                             if (id == job) {
                                                 answer.failure = reason;
                                                 answered = true;
                                                 loop.quit();
                                             }
                                         });
    // The one-minute timer quits the loop even when no answer comes; answered then stays false and
    // the expectation below fails.
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    loop.exec();
    // Both connections are undone before returning, because their lambdas refer to this function's
    // local variables.
    QObject::disconnect(ready);
    QObject::disconnect(failed);
    EXPECT_TRUE(answered) << "job " << job << " was not answered";
    return answer;
}

PreviewAnswer previewOf(content::DocumentReader& reader, const QString& path, int wantedSize,
                        int pageIndex) {
    return answerOf(reader, reader.requestPreview(path, wantedSize, pageIndex));
}

} // namespace quillox::testing
