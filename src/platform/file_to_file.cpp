/*
 * Checks a path before filing by opening it for reading and looking at what the descriptor refers
 * to, throwing UserError through refuse with a reason for anything but a readable ordinary file.
 */
#include "platform/file_to_file.h"

#include "platform/descriptor.h"
#include "platform/user_error.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace quillox::platform {
namespace {

[[noreturn]] void refuse(const QString& path, const QString& why) {
    throw UserError(QString("The file \"%1\" cannot be filed: %2.").arg(path, why));
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void checkFileToFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting, so that a pipe with no writer cannot hold the program up.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        // errno is kept before stat runs, because that call can overwrite it and the message must
        // give the open's reason.
        const int error = errno;
        struct stat kind {};
        if (error == ENOENT)
            refuse(path, "it does not exist");
        if (::stat(name.constData(), &kind) == 0 && S_ISDIR(kind.st_mode))
            refuse(path, "it is a folder");
        refuse(path, "it cannot be read: " + systemReason(error));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        refuse(path, "it cannot be read: " + systemReason(errno));
    // Opening a folder read-only can succeed, so a folder is also caught here after fstat.
    if (S_ISDIR(status.st_mode))
        refuse(path, "it is a folder");
    // Pipes, devices and sockets end here.
    if (!S_ISREG(status.st_mode))
        refuse(path, "it is not an ordinary file");
}

} // namespace quillox::platform
