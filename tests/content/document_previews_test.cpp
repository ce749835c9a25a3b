/*
 * Tests that DocumentPreviews keeps what its reader made, and why a file could not be previewed,
 * so that later instances can answer without a reader. Each test first asks an instance running
 * the test reader, then a second instance whose reader program does not exist. previewOf turns
 * each asynchronous request into a blocking call by running a local event loop until the signal
 * answering that path and page arrives.
 */
#include "content/document_previews.h"
#include "preview_answers.h"
#include "preview_fixtures.h"
#include "temp_home.h"
#include "test_files.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace quillox;
using namespace quillox::testing;

namespace {

// Both members empty means no answer arrived within the minute.
struct PreviewsAnswer {
    QImage image;
    QString reason;
};

// The preview of the file, or of its page when one is given.
PreviewsAnswer previewOf(content::DocumentPreviews& previews, const QString& path, int size,
                         std::optional<int> pageIndex = std::nullopt) {
    PreviewsAnswer answer;
    QEventLoop loop;
    const auto take = [&](const QString& answered, std::optional<int> page, const QImage& image,
                          const QString& reason) {
        // Whole-file signals pass no page, so a page request is answered only by a page signal of
        // that index, and other files' answers are ignored.
        if (answered == path && page == pageIndex) {
            answer = {image, reason};
            loop.quit();
        }
    };
    // Connections are made before the request so that an answer emitted during the request call
    // itself is not missed.
    const QList connections{
        QObject::connect(&previews, &content::DocumentPreviews::previewReady,
                         [&](const QString& answered, const QImage& image) {
                             take(answered, std::nullopt, image, {});
                         }),
        QObject::connect(&previews, &content::DocumentPreviews::previewUnavailable,
                         [&](const QString& answered, const QString& reason) {
                             take(answered, std::nullopt, {}, reason);
                         }),
        QObject::connect(&previews, &content::DocumentPreviews::pageReady,
                         [&](const QString& answered, int page, int, const QImage& image) {
                             take(answered, page, image, {});
                         }),
        QObject::connect(&previews, &content::DocumentPreviews::pageUnavailable,
                         [&](const QString& answered, int page, const QString& reason) {
                             take(answered, page, {}, reason);
                         })};
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    if (pageIndex)
        previews.requestPage(path, *pageIndex, size);
    else
        previews.requestPreview(path, size);
    loop.exec();
    // The handlers capture this function's locals by reference, so they are cut before those go
    // while previews lives on.
    for (const auto& connection : connections)
        QObject::disconnect(connection);
    return answer;
}

// Previews with no reader to make them: whatever they answer with a picture or a document's own
// reason came from the cache.
content::ReaderSettings noReader() {
    content::ReaderSettings settings;
    settings.program = "/nonexistent/quillox-reader";
    return settings;
}

class DocumentPreviewsTest : public ::testing::Test {
protected:
    QString document(const QString& name, const QByteArray& contents) {
        const QString path = QDir(home.path()).filePath(name);
        writeFile(path, contents);
        return path;
    }

    TempHome home;
    QStringList notices;
    // Notices are collected here, and the first test expects none.
    content::ThumbnailCache::Notice notice = [this](const QString& text) { notices << text; };
};

TEST_F(DocumentPreviewsTest, whatTheReaderMadeIsServedFromTheCacheNextTime) {
    const QString picture = document("page.png", encoded(markedPicture(600, 400), "png"));
    const QString pdf = document("letter.pdf", textPdf(2));
    {
        content::DocumentPreviews previews(testReaderSettings(), notice);
        EXPECT_EQ(previewOf(previews, picture, 256).image.width(), 256);
        EXPECT_FALSE(previewOf(previews, pdf, 128).image.isNull());
    }
    content::DocumentPreviews cachedOnly(noReader(), notice);
    // The 200 answer can only come from the 256 thumbnail cached above, as this instance has no
    // reader.
    const QImage cached = previewOf(cachedOnly, picture, 200).image;
    EXPECT_EQ(cached.width(), 200);
    EXPECT_TRUE(previewOf(cachedOnly, picture, 512).image.isNull())
        << "no larger thumbnail than the one made";
    EXPECT_FALSE(previewOf(cachedOnly, pdf, 128).image.isNull());
    EXPECT_TRUE(previewOf(cachedOnly, pdf, 128, 0).image.isNull())
        << "pages with their count are not cached";
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
}

TEST_F(DocumentPreviewsTest, aFileThatCouldNotBePreviewedIsNotTriedAgainUntilItChanges) {
    const QByteArray pdf = textPdf(1);
    // The first third of a one-page PDF, which the reader cannot preview.
    const QString damaged = document("damaged.pdf", pdf.left(pdf.size() / 3));
    QString reason;
    {
        content::DocumentPreviews previews(testReaderSettings(), notice);
        reason = previewOf(previews, damaged, 256).reason;
        ASSERT_FALSE(reason.isEmpty());
    }
    content::DocumentPreviews cachedOnly(noReader(), notice);
    EXPECT_EQ(previewOf(cachedOnly, damaged, 256).reason, reason);
    // Half of the PDF instead of a third gives the file a different length and contents.
    writeFile(damaged, pdf.left(pdf.size() / 2));
    const QString afterTheChange = previewOf(cachedOnly, damaged, 256).reason;
    EXPECT_NE(afterTheChange, reason) << "the changed file was answered from the old record";
    // With no reader, the fresh attempt still answers with some reason.
    EXPECT_FALSE(afterTheChange.isEmpty());
}

} // namespace
