/*
 * Opens a folder below the thumbnail cache home one path part at a time, each part relative to the
 * descriptor of the one before, so no part is reached through a link. When asked, it makes missing
 * folders on the way. Each part must belong to the user and have no group or other permission
 * bits. The first failure stops the walk and becomes the flaw, and path then names the part where
 * it stopped. A missing folder returns without a descriptor and without a flaw.
 */
#include "content/cache_folders.h"

#include <QList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillox::content {
namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the missing folders of the absolute path, each closed to everyone else.
void makePath(const QByteArray& path) {
    // Makes each prefix ending before a "/", skipping the leading one, then the whole path: "/a/b"
    // makes "/a", then "/a/b". Failures are ignored, since the open that follows reports them.
    for (qsizetype end = path.indexOf('/', 1); end != -1; end = path.indexOf('/', end + 1))
        ::mkdir(path.left(end).constData(), 0700);
    ::mkdir(path.constData(), 0700);
}

QString flawOf(int folder) {
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return systemReason(errno);
    if (status.st_uid != ::getuid())
        return "it belongs to another user";
    // 0077 holds every group and other permission bit.
    if ((status.st_mode & 0077) != 0)
        return "other users may use it";
    return {};
}

QString flawOfOpening(int error) {
    if (error == ELOOP)
        return "it is a link";
    if (error == ENOTDIR)
        return "it is not a folder";
    return systemReason(error);
}

} // namespace

CacheFolder openCacheFolder(const QByteArray& cacheHome, const QByteArray& below, bool make) {
    CacheFolder result;
    result.path = cacheHome;
    if (make)
        makePath(cacheHome);
    // The cache home itself is the user's choice, a link to another disk included.
    platform::Descriptor current(::open(cacheHome.constData(), folderFlags));
    if (!current.valid()) {
        if (errno != ENOENT)
            result.flaw = systemReason(errno);
        return result;
    }
    for (const QByteArray& part : below.split('/')) {
        result.path += '/' + part;
        // A folder that already exists is no failure; the open below checks it.
        if (make && ::mkdirat(current.get(), part.constData(), 0700) != 0 && errno != EEXIST) {
            result.flaw = systemReason(errno);
            return result;
        }
        current = platform::Descriptor(
            ::openat(current.get(), part.constData(), folderFlags | O_NOFOLLOW));
        if (!current.valid()) {
            if (errno != ENOENT)
                result.flaw = flawOfOpening(errno);
            return result;
        }
        result.flaw = flawOf(current.get());
        if (!result.flaw.isEmpty())
            return result;
    }
    result.descriptor = std::move(current);
    return result;
}

} // namespace quillox::content
