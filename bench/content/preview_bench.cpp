// Times a preview made by the reader process, from the request to the image in the program,
// the thumbnail cache empty, against the same work in one process: poppler rendering the first
// page at the same size, or Qt's reader decoding the picture at that size, with the PNG written
// as the cache writes it. Documents: a 20-page text PDF, a scanned 20-page PDF and a BMP scan.
// Then makes 1,000 previews of small documents, asked for one event after another, and reports
// the longest event of the window thread and the longest gap between the beats of a timer
// meanwhile. Argument: the number of repetitions (9).

#include "alternating_pair.h"
#include "content/document_previews.h"
#include "event_timing_application.h"
#include "preview_documents.h"
#include "report_errors.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poppler-qt6.h>
#include <stdexcept>

namespace {

using quillox::content::DocumentPreviews;

constexpr double speedTarget = 1.5;
constexpr double stallTargetMs = 50;
constexpr int longestSide = 256;
constexpr int previewsWhileWatched = 1000;
constexpr int timeLimitMs = 60'000;

QString cacheFolder() {
    return QFile::decodeName(qgetenv("XDG_CACHE_HOME")) + "/thumbnails";
}

// The thumbnails made so far, so that the next preview is made anew; the folders stay, as they
// do between a user's previews.
void emptyCache() {
    QDirIterator thumbnails(cacheFolder(), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    while (thumbnails.hasNext())
        QFile::remove(thumbnails.next());
}

std::unique_ptr<DocumentPreviews> makePreviews() {
    quillox::content::ReaderSettings settings;
    settings.program = READER_PROGRAM;
    return std::make_unique<DocumentPreviews>(
        settings, [](const QString& notice) { throw std::runtime_error(notice.toStdString()); });
}

// Asks for the previews of the paths and waits until every one is answered; throws when one
// could not be made.
void previewAll(DocumentPreviews& previews, const QStringList& paths) {
    QEventLoop loop;
    int answered = 0;
    QString failure;
    const auto count = [&] {
        if (++answered == paths.size())
            loop.quit();
    };
    const auto ready = QObject::connect(&previews, &DocumentPreviews::previewReady, &loop,
                                        [&](const QString&, const QImage&) { count(); });
    const auto unavailable =
        QObject::connect(&previews, &DocumentPreviews::previewUnavailable, &loop,
                         [&](const QString& path, const QString& reason) {
                             failure = path + ": " + reason;
                             count();
                         });
    for (const QString& path : paths)
        previews.requestPreview(path, longestSide);
    QTimer::singleShot(timeLimitMs, &loop, [&] {
        failure = "no answer in time";
        loop.quit();
    });
    loop.exec();
    QObject::disconnect(ready);
    QObject::disconnect(unavailable);
    if (!failure.isEmpty())
        throw std::runtime_error("a preview failed: " + failure.toStdString());
}

void writePng(const QImage& image, const QString& path) {
    if (image.isNull() || !image.save(path, "PNG"))
        throw std::runtime_error("the baseline made no picture");
}

void popplerPreview(const QString& pdf, const QString& png) {
    const auto document = Poppler::Document::load(pdf);
    if (!document)
        throw std::runtime_error("poppler cannot read the PDF");
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const auto page = document->page(0);
    const QSizeF points = page->pageSizeF();
    const double resolution = 72.0 * longestSide / std::max(points.width(), points.height());
    writePng(page->renderToImage(resolution, resolution), png);
}

void qtPicturePreview(const QString& picture, const QString& png) {
    QImageReader reader(picture);
    reader.setScaledSize(reader.size().scaled(longestSide, longestSide, Qt::KeepAspectRatio));
    writePng(reader.read(), png);
}

struct Case {
    const char* name;
    QString path;
    void (*baseline)(const QString&, const QString&);
};

void compare(DocumentPreviews& previews, const Case& what, const QString& png, int repetitions) {
    const PairMedians medians = alternatingMedians(
        repetitions, emptyCache, [&] { previewAll(previews, {what.path}); },
        [&] { what.baseline(what.path, png); });
    const double ratio = medians.actionMs / medians.baselineMs;
    std::printf("  %-28s %5.1f MB  reader %8.1f ms  in one process %8.1f ms  ratio %5.2f  %s\n",
                what.name, static_cast<double>(QFile(what.path).size()) / 1e6, medians.actionMs,
                medians.baselineMs, ratio, ratio <= speedTarget ? "met" : "MISSED");
}

// The longest event and the longest gap between the beats of a 1 ms timer while the previews
// of the documents are asked for, one event after another, and made.
void watchWindowThread(EventTimingApplication& application, DocumentPreviews& previews,
                       const QStringList& documents) {
    emptyCache();
    QElapsedTimer sinceBeat;
    qint64 longestGapNs = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceBeat.nsecsElapsed());
        sinceBeat.restart();
    });
    QEventLoop loop;
    int answered = 0;
    const auto count = [&] {
        if (++answered == documents.size())
            loop.quit();
    };
    QObject::connect(&previews, &DocumentPreviews::previewReady, &loop,
                     [&](const QString&, const QImage&) { count(); });
    QObject::connect(&previews, &DocumentPreviews::previewUnavailable, &loop,
                     [&](const QString&, const QString&) { count(); });
    int asked = 0;
    QTimer ask;
    ask.setInterval(0);
    QObject::connect(&ask, &QTimer::timeout, [&] {
        previews.requestPreview(documents[asked], longestSide);
        if (++asked == documents.size())
            ask.stop();
    });
    QElapsedTimer whole;
    whole.start();
    application.restartTiming();
    sinceBeat.start();
    beat.start();
    ask.start();
    loop.exec();
    const double longestEventMs = application.longestEventMs();
    const double longestGapMs = longestGapNs / 1e6;
    std::printf("%d previews of small documents made in %.1f s; window thread: longest event "
                "%.1f ms, longest gap between beats of a 1 ms timer %.1f ms (target <= %.0f ms: "
                "%s)\n",
                static_cast<int>(documents.size()), whole.elapsed() / 1e3, longestEventMs,
                longestGapMs, stallTargetMs,
                std::max(longestEventMs, longestGapMs) <= stallTargetMs ? "met" : "MISSED");
}

int run(int argc, char** argv) {
    EventTimingApplication application(argc, argv);
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 9;
    if (argc > 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: %s [repetitions]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
    const QString folder = home.path() + "/documents";
    QDir().mkpath(folder + "/small");
    const Case cases[] = {
        {"20-page text PDF", folder + "/letter.pdf", popplerPreview},
        {"scanned 20-page PDF", folder + "/scanned.pdf", popplerPreview},
        {"BMP scan (setScaledSize)", folder + "/scan.bmp", qtPicturePreview},
    };
    writeTextPdf(cases[0].path, 20);
    writeScannedPdf(cases[1].path, 20);
    writeBmpScan(cases[2].path);
    writeSmallDocuments(folder + "/small", previewsWhileWatched);
    QStringList small;
    for (const QString& name : QDir(folder + "/small").entryList(QDir::Files))
        small << folder + "/small/" + name;

    const auto previews = makePreviews();
    QElapsedTimer firstPreview;
    firstPreview.start();
    previewAll(*previews, {cases[0].path});
    std::printf("The first preview, the reader started for it: %.1f ms\n",
                firstPreview.nsecsElapsed() / 1e6);
    std::printf("A preview of %d pixels from the request to the image, the cache empty, "
                "median of %d, order alternating (target <= %.1f):\n",
                longestSide, repetitions, speedTarget);
    for (const Case& what : cases)
        compare(*previews, what, home.path() + "/baseline.png", repetitions);
    watchWindowThread(application, *previews, small);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runReportingErrors("quillox_preview_bench", run, argc, argv);
}
