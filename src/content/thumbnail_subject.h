#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace quillox::content {

// A file as its thumbnail names and dates it. Taken before the file is read for its preview, so
// that a change made while the preview is made dates the thumbnail as stale, not as current.
struct ThumbnailSubject {
    QByteArray uri;
    qint64 modified = 0; // seconds since the epoch
    qint64 size = 0;
};

// The subject of the file at the absolute path, following links; none when the file cannot be
// looked at (gone, or a folder on the way may not be entered). Throws UserError for a path that
// is not absolute.
std::optional<ThumbnailSubject> thumbnailSubject(const QByteArray& absolutePath);

} // namespace quillox::content
