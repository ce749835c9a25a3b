/*
 * Reads a test document's first line as a fault to act out, so tests can watch the program cope
 * with crashes, hangs and oversized answers, and see the system call filter refuse writes,
 * programs and sockets. Each attempt that returns reports its outcome as the job's failure text.
 */
#include "reader/test_faults.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quillox::reader {

namespace {

// Reads errno at once, so it must be called straight after the failing call, before anything can
// change it.
std::string failed(const char* what) {
    return std::string("could not ") + what + ": " + std::strerror(errno);
}

} // namespace

bool runTestFault(const QByteArray& head, const platform::reader_wire::Request& request,
                  RequestChannel& channel) {
    const QByteArray marker = "quillox-test-fault ";
    if (!head.startsWith(marker))
        return false;
    const QByteArray line = head.mid(marker.size()).split('\n').front();
    const QByteArray fault = line.split(' ').front();
    // Everything after the first space is the argument: for "write out.txt", fault is "write" and
    // argument "out.txt".
    const QByteArray argument = line.mid(fault.size() + 1);
    if (fault == "crash")
        std::abort();
    if (fault == "hang")
        for (;;)
            ::pause();
    if (fault == "write") {
        const int file = ::open(argument.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (file < 0)
            channel.answerFailure(request.jobId, failed("write a file"));
        else {
            ::close(file);
            channel.answerFailure(request.jobId, "wrote a file");
        }
    } else if (fault == "run") {
        char* const arguments[] = {const_cast<char*>(argument.constData()), nullptr};
        ::execv(argument.constData(), arguments);
        // execv returns only on failure, so reaching here means the program did not run.
        channel.answerFailure(request.jobId, failed("run a program"));
    } else if (fault == "socket") {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket >= 0)
            ::close(socket);
        channel.answerFailure(request.jobId,
                              socket < 0 ? failed("make a socket") : "made a socket");
    } else if (fault == "oversized") {
        QImage image(int(request.wantedSize) + 1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        channel.answerImage(request.jobId, image, 1);
    } else {
        return false;
    }
    return true;
}

} // namespace quillox::reader
