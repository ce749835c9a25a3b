/*
 * Stands between the windows and DocumentReader. A preview whose size fits a flavour, for a file
 * with a subject, is first looked up in the thumbnail cache; otherwise it goes to the reader, and
 * its request is kept in pending_ under the job ID. Cache answers are posted through a zero-delay
 * timer, so they too arrive after the request returns. When the reader answers, the request is
 * taken out of pending_. A cacheable request has its image or lasting failure stored, and the
 * image is scaled down to the size asked. Page requests skip the cache both ways.
 */
#include "content/document_previews.h"

#include "content/thumbnail_flavour.h"
#include "platform/user_error.h"

#include <QFile>
#include <QTimer>
#include <algorithm>

namespace quillox::content {

namespace {

// The smallest flavour that holds the size, none for a size larger than the largest.
std::optional<ThumbnailFlavour> flavourFor(int longestSide) {
    for (const ThumbnailFlavour flavour : allThumbnailFlavours)
        if (longestSide <= edgeOf(flavour))
            return flavour;
    return std::nullopt;
}

// The file's subject, none for a file the cache cannot name (gone, or a relative path).
std::optional<ThumbnailSubject> subjectOf(const QString& path) {
    try {
        return thumbnailSubject(QFile::encodeName(path));
    } catch (const platform::UserError&) {
        return std::nullopt;
    }
}

// The image with its longest side at most longestSide pixels.
QImage fitted(const QImage& image, int longestSide) {
    // Images are never enlarged: a 512×384 image asked for at 200 becomes 200×150, keeping its
    // aspect ratio.
    if (std::max(image.width(), image.height()) <= longestSide)
        return image;
    return image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

DocumentPreviews::DocumentPreviews(ReaderSettings settings, ThumbnailCache::Notice notice,
                                   QObject* parent)
    : QObject(parent), cache_(std::move(notice)), reader_(std::move(settings)) {
    connect(&reader_, &DocumentReader::previewReady, this, &DocumentPreviews::answerReady);
    connect(&reader_, &DocumentReader::previewFailed, this, &DocumentPreviews::answerFailed);
}

void DocumentPreviews::requestPreview(const QString& path, int longestSide) {
    Request request{path, std::nullopt, longestSide, std::nullopt};
    const auto flavour = flavourFor(longestSide);
    if (flavour) {
        request.cached = subjectOf(path);
        if (request.cached && answerFromCache(request, *flavour))
            return;
    }
    // The reader makes the flavour's size, so that the cache gets a thumbnail of its own size.
    const int wanted = flavour ? edgeOf(*flavour) : longestSide;
    pending_.emplace(reader_.requestPreview(path, wanted), std::move(request));
}

void DocumentPreviews::requestPage(const QString& path, int pageIndex, int longestSide) {
    pending_.emplace(reader_.requestPreview(path, longestSide, pageIndex),
                     Request{path, pageIndex, longestSide, std::nullopt});
}

bool DocumentPreviews::answerFromCache(const Request& request, ThumbnailFlavour flavour) {
    if (auto image = cache_.lookup(*request.cached, flavour)) {
        QTimer::singleShot(
            0, this, [this, request, image = std::move(*image)] { answer(request, image, 0); });
        return true;
    }
    if (auto reason = cache_.failureOf(*request.cached)) {
        QTimer::singleShot(0, this, [this, request, reason = std::move(*reason)] {
            answerUnavailable(request, reason);
        });
        return true;
    }
    return false;
}

void DocumentPreviews::answerReady(quint64 job, const QImage& image, int pageCount) {
    // extract removes the entry, so a second answer for the same job finds nothing and is ignored.
    const auto taken = pending_.extract(job);
    if (taken.empty())
        return; // a job no longer awaited
    const Request& request = taken.mapped();
    // The full-sized image is stored before fitting; page requests never carry a subject, so their
    // images are never stored.
    if (request.cached)
        cache_.store(*request.cached, image);
    answer(request, image, pageCount);
}

void DocumentPreviews::answerFailed(quint64 job, const QString& reason, bool lasting) {
    const auto taken = pending_.extract(job);
    if (taken.empty())
        return; // a job no longer awaited
    const Request& request = taken.mapped();
    // Only lasting failures are recorded, so a passing failure is tried again on the next request.
    if (lasting && request.cached)
        cache_.recordFailure(*request.cached, reason);
    answerUnavailable(request, reason);
}

void DocumentPreviews::answer(const Request& request, const QImage& image, int pageCount) {
    const QImage shown = fitted(image, request.longestSide);
    if (request.pageIndex)
        emit pageReady(request.path, *request.pageIndex, pageCount, shown);
    else
        emit previewReady(request.path, shown);
}

void DocumentPreviews::answerUnavailable(const Request& request, const QString& reason) {
    if (request.pageIndex)
        emit pageUnavailable(request.path, *request.pageIndex, reason);
    else
        emit previewUnavailable(request.path, reason);
}

} // namespace quillox::content
