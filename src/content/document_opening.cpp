/*
 * Opens a document read-only, without following a final link and without blocking, then runs fstat
 * on the open descriptor, so the checks apply to exactly the file that was opened. A failed open,
 * a file that is not regular or an empty file yields a sentence for the user instead of a
 * descriptor.
 */
#include "content/document_opening.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

namespace quillox::content {

namespace {

QString openingFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "the file does not exist";
    case ELOOP:
        return "it is a link";
    case EACCES:
    case EPERM:
        return "the file may not be read";
    // Opening a socket fails with ENXIO.
    case ENXIO:
        return "it is not a regular file";
    default:
        return QString("the file cannot be opened: %1")
            .arg(QString::fromLocal8Bit(strerror(error)));
    }
}

QString notRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a pipe, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    // With folders, pipes and sockets handled above, only character and block devices remain,
    // since O_NOFOLLOW keeps links from getting this far.
    return "it is a device, not a regular file";
}

} // namespace

std::variant<OpenedDocument, QString> openDocument(const QString& path) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    platform::Descriptor descriptor(::open(QFile::encodeName(path).constData(),
                                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!descriptor.valid())
        return openingFailure(errno);
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0)
        return openingFailure(errno);
    if (!S_ISREG(status.st_mode))
        return notRegular(status.st_mode);
    // An empty file is refused here, before any reader is given it.
    if (status.st_size == 0)
        return QString("the file is empty");
    return OpenedDocument{std::move(descriptor), FileIdentity::of(status)};
}

} // namespace quillox::content
