// Times a preview found in the thumbnail cache, from the file's path to the image (the file's
// URI and time, the cache's folders checked, the PNG read, decoded and its text compared),
// against Qt reading the same PNG file into an image. Prints the medians per preview and their
// ratio. Argument: the number of repetitions (15).

#include "alternating_pair.h"
#include "content/thumbnail_cache.h"
#include "report_errors.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using quillox::content::ThumbnailFlavour;

// Highest acceptable ratio of the cache's time per preview to Qt's: 1.2 lets the cache take 20 %
// longer.
constexpr double target = 1.2;
// Each timing covers this many previews, so one timing's milliseconds times 1000 over 200 gives
// microseconds per preview.
constexpr int previewsPerTiming = 200;

// Something like a scanned page's first page at 256 pixels: lines of text and a photograph.
QImage pageLikeImage() {
    QImage image(181, 256, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Fifteen dark bars, y from 20 to 118 in steps of 7, of varying width: at y = 20, 740 % 60 is
    // 20, so the bar is 110 pixels wide.
    for (int y = 20; y < 120; y += 7)
        painter.fillRect(16, y, 90 + (y * 37) % 60, 3, QColor(40, 40, 40));
    QLinearGradient gradient(0, 130, 181, 240);
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 60));
    painter.fillRect(16, 130, 149, 110, gradient);
    return image;
}

int run(int argc, char** argv) {
    // atoi gives 0 for text that is no number, so such an argument fails the check below just as
    // zero or a negative count does.
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 15;
    if (argc > 2 || repetitions < 1) {
        std::fprintf(stderr, "usage: %s [repetitions]\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    // Set before the cache is built; the PNG path put together below assumes the cache writes
    // under this folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
    const QByteArray document = QFile::encodeName(home.path() + "/scanned letter.pdf");
    QFile file(QFile::decodeName(document));
    // The document only needs to exist; its eight bytes are never rendered, since the timed loop
    // reads back the cached image.
    if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.7") != 8)
        throw std::runtime_error("cannot write the document");
    file.close();

    // Any message from the cache becomes an exception, which ends the run with an error instead of
    // timing a broken cache.
    const quillox::content::ThumbnailCache cache(
        [](const QString& message) { throw std::runtime_error(message.toStdString()); });
    // Stored once before timing, so every lookup in the timed loop should hit this entry.
    cache.store(*quillox::content::thumbnailSubject(document), pageLikeImage());
    // The cache's file for the large size is named by the MD5 of the subject's URI in hex: 32
    // digits and ".png". Qt's baseline reads this same file.
    const QString png = home.path() + "/cache/thumbnails/large/" +
                        QCryptographicHash::hash(quillox::content::thumbnailSubject(document)->uri,
                                                 QCryptographicHash::Md5)
                            .toHex() +
                        ".png";

    qint64 pixels = 0;
    // The preparation does nothing: the cache entry stays between rounds, so each round starts
    // from the same state.
    const PairMedians medians = alternatingMedians(
        repetitions, [] {},
        [&] {
            for (int i = 0; i < previewsPerTiming; ++i) {
                // The subject is worked out anew for every preview, so each one pays for the URI
                // and time as a real request would.
                const auto subject = quillox::content::thumbnailSubject(document);
                const auto image = cache.lookup(*subject, ThumbnailFlavour::Large);
                if (!image)
                    throw std::runtime_error("the cache missed its own thumbnail");
                // The summed widths are checked at the end, so a run in which no image was ever
                // read cannot end in success.
                pixels += image->width();
            }
        },
        [&] {
            for (int i = 0; i < previewsPerTiming; ++i) {
                const QImage image(png);
                if (image.isNull())
                    throw std::runtime_error("Qt cannot read the thumbnail");
                pixels += image.width();
            }
        });
    // For example a median of 10 ms over 200 previews gives 10 × 1000 / 200 = 50 us per preview.
    const double cacheUs = medians.actionMs * 1e3 / previewsPerTiming;
    const double qtUs = medians.baselineMs * 1e3 / previewsPerTiming;
    std::printf("A preview of 181 x 256 pixels (%lld bytes of PNG), median of %d timings of %d "
                "previews each, order alternating:\n",
                static_cast<long long>(QFile(png).size()), repetitions, previewsPerTiming);
    std::printf("  found in the cache     %8.1f us\n", cacheUs);
    std::printf("  QImage reading the PNG %8.1f us\n", qtUs);
    // With 50 us for the cache and 45 us for Qt the ratio is 1.11, within 1.2, so "met".
    std::printf("  ratio                  %8.2f   (target <= %.2f: %s)\n", cacheUs / qtUs, target,
                cacheUs / qtUs <= target ? "met" : "MISSED");
    // Exit status 1 if no width was counted, 0 otherwise.
    return pixels > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return runReportingErrors("quillox_content_bench", run, argc, argv);
}
