#pragma once

#include "content/thumbnail_flavour.h"
#include "content/thumbnail_subject.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

namespace quillox::content {

// The desktop's shared thumbnail cache, $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails when
// that is not set), which file managers read and write too. A thumbnail is the PNG
// <flavour>/<MD5 of the file's URI>.png whose text gives the file's URI and modification time;
// a file that could not be previewed is recorded under fail/quillox-<version>/ the same way.
// Any thread may use the cache; what it reads is checked, since any program may have written it.
//
// The cache never stops a preview: a folder of it that is a link, another user's or open to
// others is not used, and a thumbnail that cannot be written is left unwritten. The notice says
// so, once for the cache's life.
class ThumbnailCache {
public:
    using Notice = std::function<void(const QString& message)>;

    explicit ThumbnailCache(Notice notice);
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    // The thumbnail of the file's present version, at most the wanted flavour's edge a side: the
    // wanted flavour's own, else one of a larger flavour scaled down.
    std::optional<QImage> lookup(const ThumbnailSubject& file, ThumbnailFlavour wanted) const;
    // Keeps the image as the file's thumbnail in every flavour it is large enough for (normal
    // at least), scaled down to each flavour's edge.
    void store(const ThumbnailSubject& file, const QImage& image) const;
    // Records that this version of the file could not be previewed, and why.
    void recordFailure(const ThumbnailSubject& file, const QString& reason) const;
    // Why this version of the file could not be previewed, when that was recorded; a file
    // changed since is not failed.
    std::optional<QString> failureOf(const ThumbnailSubject& file) const;

private:
    void tellOnce(const QString& message) const;

    QByteArray cacheHome_;
    Notice notice_;
    mutable std::atomic<bool> told_ = false;
};

} // namespace quillox::content
