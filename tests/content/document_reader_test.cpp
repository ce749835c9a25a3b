/*
 * Tests content::DocumentReader end to end by writing fixture files into a temporary folder and
 * waiting on each preview through previewOf or answerOf. The cases cover the sizing and EXIF
 * turning of pictures, PDF pages and plain text, the refusal of damaged or unfit files under a
 * memory bound, the replacement of a reader that crashes, hangs or breaks its limits, remembered
 * failures, cancellation and the idle end of the reader. Each test builds its own reader from
 * testReaderSettings and changes only the time limit or the idle time.
 */
#include "content/document_reader.h"
#include "preview_answers.h"
#include "preview_fixtures.h"
#include "test_files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quillox;
using namespace quillox::testing;

namespace {

// Fixture whose temporary folder holds every file a test writes and goes away with the test; a
// name reused across cases, such as "picture", is written again at the same path.
class DocumentReaderTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& contents) {
        const QString path = folder_.filePath(name);
        writeFile(path, contents);
        return path;
    }
    QString path(const QString& name) const { return folder_.filePath(name); }

    QTemporaryDir folder_;
};

// Red here means a high red channel with green and blue both low, which leaves room for the colour
// shifts of JPEG encoding and scaling.
bool isRed(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Pixels with something drawn on them, on a white page.
int inkedPixels(const QImage& image) {
    // Counts pixels whose grey level is below 192, so the white page and faint near-white edges
    // are not counted as ink.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 192;
    return inked;
}

// Kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKiB(const char* key) {
    // Returns -1 when the file cannot be opened or has no line for the key, as on a system without
    // /proc.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:    5120 kB" is cut after the colon, trimmed and split on spaces, and
    // its first piece, 5120, is returned.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qsizetype(strlen(key)) + 1).trimmed().split(' ').front().toLongLong();
    return -1;
}

TEST_F(DocumentReaderTest, previewsEachKindAtTheWantedSizeTurnedAsItSays) {
    const QImage wide = markedPicture(300, 200);
    struct Case {
        const char* name;
        QByteArray contents;
        int wanted;
        QSize size;
        bool redTopLeft; // false: red at the top right, where a quarter turn takes it
    };
    // The 300 × 200 picture at a wanted 150 keeps its proportions: the longer side becomes 150 and
    // the shorter 200 × 150 / 300 = 100. Orientation 6 swaps the sides to 100 × 150, and the 40 ×
    // 30 picture stays as it is because it is already under 256.
    const Case cases[] = {
        {"png", encoded(wide, "png"), 150, {150, 100}, true},
        {"bmp", encoded(wide, "bmp"), 150, {150, 100}, true},
        {"tiff", encoded(wide, "tiff"), 150, {150, 100}, true},
        {"jpeg", encoded(wide, "jpeg"), 150, {150, 100}, true},
        {"jpeg turned a quarter clockwise", jpegWithOrientation(wide, 6), 150, {100, 150}, false},
        {"small png, not enlarged", encoded(markedPicture(40, 30), "png"), 256, {40, 30}, true},
    };
    content::DocumentReader reader(testReaderSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = previewOf(reader, file("picture", c.contents), c.wanted);
        ASSERT_EQ(answer.failure, QString());
        EXPECT_EQ(answer.image.size(), c.size);
        EXPECT_EQ(answer.pageCount, 1);
        // Both top corners are checked, so the red corner must be exactly one of them: the left
        // one unturned, the right one after the quarter turn.
        const int right = answer.image.width() - 1;
        EXPECT_EQ(isRed(answer.image.pixel(0, 0)), c.redTopLeft);
        EXPECT_EQ(isRed(answer.image.pixel(right, 0)), !c.redTopLeft);
    }
}

TEST_F(DocumentReaderTest, previewsPdfPagesAndTextWithTheirWords) {
    content::DocumentReader reader(testReaderSettings());
    const QString pdf = file("three.pdf", textPdf(3));
    const auto first = previewOf(reader, pdf, 256);
    ASSERT_EQ(first.failure, QString());
    // A4 is 595 × 842 points.
    EXPECT_EQ(first.image.height(), 256);
    // At a height of 256 the A4 width is 256 × 595 / 842 ≈ 180.9, so 181 is expected within one
    // pixel of rounding.
    EXPECT_NEAR(first.image.width(), 181, 1);
    EXPECT_EQ(first.pageCount, 3);
    EXPECT_GT(inkedPixels(first.image), 50);
    // Page indexes count from zero: index 2 is the third page, and index 3 asks for a fourth page
    // that the three-page PDF lacks.
    const auto third = previewOf(reader, pdf, 256, 2);
    ASSERT_EQ(third.failure, QString());
    EXPECT_EQ(third.pageCount, 3);
    // The third page must differ from the first because textPdf draws each page's own number at a
    // different place.
    EXPECT_NE(third.image, first.image);
    EXPECT_EQ(previewOf(reader, pdf, 256, 3).failure, "the PDF has no page 4");

    const auto courier = previewOf(reader, file("courier.pdf", pdfWithUnembeddedFont()), 200);
    ASSERT_EQ(courier.failure, QString());
    // The page's MediaBox is 200 × 100 points, so a wanted 200 keeps it at that size.
    EXPECT_EQ(courier.image.size(), QSize(200, 100));
    EXPECT_GT(inkedPixels(courier.image), 500) << "the font found through fontconfig drew nothing";

    const auto text = previewOf(reader, file("notes.txt", "Dear Sir,\n\tthe invoice…\n"), 256);
    ASSERT_EQ(text.failure, QString());
    // Plain text is expected on a page of A4 proportions, the same 181 × 256 as the PDF above.
    EXPECT_EQ(text.image.size(), QSize(181, 256));
    EXPECT_GT(inkedPixels(text.image), 20);
}

TEST_F(DocumentReaderTest, answersHostileAndUnfitFilesWithTheirReasonsAndKeepsItsMemory) {
    content::DocumentReader reader(testReaderSettings());
    // This first preview runs before the memory baseline is taken, so the costs of a first job
    // fall outside the 16 MiB allowance.
    ASSERT_EQ(previewOf(reader, file("warm.png", encoded(markedPicture(8, 8), "png")), 64).failure,
              QString());
    const QByteArray pdf = textPdf(1);
    const QString good = file("good.png", encoded(markedPicture(8, 8), "png"));
    // The FIFO, the link and the folder are made by hand; each must be refused for its kind, even
    // the link, which leads to a readable PNG.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(good, path("link")));
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder"));
    struct Case {
        const char* name;
        QString path;
        const char* reason;
    };
    // The truncated PDF keeps only the first third of its bytes. Reasons are matched by prefix
    // below, so an answer may add details after the expected words.
    const Case cases[] = {
        {"truncated PDF", file("truncated.pdf", pdf.left(pdf.size() / 3)), "the PDF is damaged"},
        {"endless page tree", file("endless.pdf", pdfWithEndlessPages()),
         "the PDF's page 1 is damaged"},
        {"PNG claiming 100,000 × 100,000 pixels", file("huge.png", pngClaiming(100'000, 100'000)),
         "the picture cannot be read"},
        {"broken JPEG",
         file("broken.jpg",
              QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\0", 11) + QByteArray(64, '\x55')),
         "the picture cannot be read"},
        {"unknown kind",
         file("program", QByteArray("\x7f"
                                    "ELF\x02\x01\x01\0",
                                    8) +
                             QByteArray(200, '\0')),
         "no preview for this kind"},
        {"empty file", file("empty.pdf", {}), "the file is empty"},
        {"missing file", path("missing.pdf"), "the file does not exist"},
        {"FIFO", path("fifo"), "it is a pipe, not a regular file"},
        {"link", path("link"), "it is a link"},
        {"folder", path("folder"), "it is a folder"},
    };
    // Measured once the files are made: drawing the PDF loads fonts into this process.
    const qint64 residentBefore = statusKiB("VmRSS");
    const qint64 peakBefore = statusKiB("VmHWM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = previewOf(reader, c.path, 256);
        // No case may yield an image at all, not even a partial one.
        EXPECT_TRUE(answer.image.isNull());
        EXPECT_TRUE(answer.failure.startsWith(c.reason)) << answer.failure.toStdString();
    }
    // 16 * 1024 KiB is 16 MiB. VmRSS is the resident size now and VmHWM its peak, so a spike that
    // later fell back also fails the second check.
    EXPECT_LT(statusKiB("VmRSS") - residentBefore, 16 * 1024);
    EXPECT_LT(statusKiB("VmHWM") - peakBefore, 16 * 1024);
}

TEST_F(DocumentReaderTest, aMisbehavingReaderIsEndedAndTheNextJobGetsANewOne) {
    auto settings = testReaderSettings();
    // The limit is cut to 1.5 seconds so that the hang case ends quickly.
    settings.timeLimit = std::chrono::milliseconds(1500);
    content::DocumentReader reader(settings);
    const QString written = path("written-by-the-reader");
    const QString good = file("good.png", encoded(markedPicture(20, 10), "png"));
    struct Case {
        const char* fault;
        QString reason;
    };
    const Case cases[] = {
        {"crash", "the reader stopped: Aborted"},
        {"hang", "it took too long"},
        {"oversized", "the reader answered nonsense"},
        {"run /bin/true", "the reader tried something it may not do"},
        {"socket", "could not make a socket: Operation not permitted"},
        {"write", "could not write a file: Operation not permitted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each fault is named in a text file that the test-switched reader acts on; the write
        // fault also carries the path it tries to write to.
        QByteArray fault = QByteArray("quillox-test-fault ") + c.fault;
        if (fault.endsWith("write"))
            fault += ' ' + QFile::encodeName(written);
        EXPECT_EQ(previewOf(reader, file("fault.txt", fault + '\n'), 64).failure, c.reason);
        // After each fault a good picture must still preview at its 20 × 10 size, which needs a
        // working reader in place of the one that failed.
        const auto next = previewOf(reader, good, 64);
        EXPECT_EQ(next.failure, QString());
        EXPECT_EQ(next.image.size(), QSize(20, 10));
    }
    // The write fault was refused, so nothing may exist at its path.
    EXPECT_FALSE(QFile::exists(written));
}

TEST_F(DocumentReaderTest, aFailedDocumentIsAnsweredFromMemoryUntilItChanges) {
    content::DocumentReader reader(testReaderSettings());
    const QString crashing = file("crashing.txt", "quillox-test-fault crash\n");
    // The crash leaves no reader running.
    EXPECT_EQ(previewOf(reader, crashing, 64).failure, "the reader stopped: Aborted");
    EXPECT_FALSE(reader.readerRunning());
    // The second request gets the same reason while no reader runs, so the answer came from
    // memory.
    EXPECT_EQ(previewOf(reader, crashing, 64).failure, "the reader stopped: Aborted");
    EXPECT_FALSE(reader.readerRunning()) << "the remembered failure was asked of a reader";

    // New contents of another size make the file a changed one, so the remembered failure no
    // longer applies and a reader reads it afresh.
    writeFile(crashing, "now a plain text of another size\n");
    const auto changed = previewOf(reader, crashing, 64);
    EXPECT_EQ(changed.failure, QString());
    EXPECT_FALSE(changed.image.isNull());
}

TEST_F(DocumentReaderTest, aCancelledJobIsNeverAnsweredAndAnIdleReaderEnds) {
    auto settings = testReaderSettings();
    // A 200 ms idle time lets the test see an idle reader end within a short wait.
    settings.idleTime = std::chrono::milliseconds(200);
    content::DocumentReader reader(settings);
    const QString good = file("good.png", encoded(markedPicture(20, 10), "png"));
    QList<quint64> answered;
    QObject::connect(&reader, &content::DocumentReader::previewReady,
                     [&](quint64 job, const QImage&, int) { answered.append(job); });
    const auto first = reader.requestPreview(good, 64);
    const auto cancelled = reader.requestPreview(good, 64);
    // Cancelled before its answer, so previewReady must never carry this id.
    reader.cancel(cancelled);
    const auto last = reader.requestPreview(good, 64);
    // Only the last job is waited for; the list must then show the first job answered too, in
    // order, with the cancelled one missing.
    EXPECT_EQ(answerOf(reader, last).failure, QString());
    EXPECT_EQ(answered, QList<quint64>({first, last}));

    // Polls every 20 ms, for up to 30 seconds, for the idle reader to end.
    QDeadlineTimer patience(30'000);
    while (reader.readerRunning() && !patience.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(reader.readerRunning());
    // A job after the reader has ended must still get its 20 × 10 preview, so a new reader has to
    // be started.
    EXPECT_EQ(previewOf(reader, good, 64).image.size(), QSize(20, 10));
}

} // namespace
