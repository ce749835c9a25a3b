/*
 * Builds a file's thumbnail subject from its URI and from a stat of the path, which follows links.
 */
#include "content/thumbnail_subject.h"

#include "content/file_uri.h"

#include <sys/stat.h>

namespace quillox::content {

std::optional<ThumbnailSubject> thumbnailSubject(const QByteArray& absolutePath) {
    QByteArray uri = fileUri(absolutePath);
    struct stat status {};
    if (::stat(absolutePath.constData(), &status) != 0)
        return std::nullopt;
    // Only the whole seconds of the modification time are kept; the nanoseconds are dropped.
    return ThumbnailSubject{std::move(uri), static_cast<qint64>(status.st_mtim.tv_sec),
                            static_cast<qint64>(status.st_size)};
}

} // namespace quillox::content
