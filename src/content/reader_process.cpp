/*
 * Runs one reader process over a Unix socket pair and trades one request for one answer with it.
 * The constructor spawns the reader with its socket end on wire::readerChannel; run sends the
 * framed request with the document's descriptor attached, then reads a length prefix and a body,
 * each wait going through await, which enforces the deadline and watches the stop signal. Every
 * failure goes through fail, which kills and reaps the process and closes the socket before
 * throwing, so a failed object holds no process.
 */
#include "content/reader_process.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace quillox::content {

namespace wire = platform::reader_wire;

namespace {

// How long a reader that was asked to end, by closing its socket, has before it is killed.
constexpr auto endingGrace = std::chrono::seconds(1);

// Turns a waitpid status into the reason shown to the user; SIGKILL and SIGSYS get their own
// wording.
QString howItStopped(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGKILL)
            return "the reader was killed, perhaps for want of memory";
        if (signal == SIGSYS)
            return "the reader tried something it may not do";
        return QString("the reader stopped: %1").arg(QString::fromLocal8Bit(strsignal(signal)));
    }
    return QString("the reader stopped with status %1").arg(WEXITSTATUS(status));
}

// The most an answer to request can hold: its image at the size asked, or a failure's text.
std::size_t largestAnswerTo(const wire::Request& request) {
    // For wantedSize 256 the image side is imageHeaderSize plus 256·256·4 = 262144 bytes, with the
    // product taken in std::size_t.
    return std::max(wire::imageHeaderSize +
                        std::size_t(request.wantedSize) * request.wantedSize * 4,
                    8 + 1 + wire::largestFailureText);
}

} // namespace

ReaderProcess::ReaderProcess(const QString& program, bool testFaults) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw ReaderFailed("the reader cannot be started: no socket for it");
    socket_ = ends[0];
    // Above the descriptor the reader gets, so that giving it that one cannot close this, and
    // so that dup2 always makes a copy without close-on-exec.
    const int readerEnd = ::fcntl(ends[1], F_DUPFD_CLOEXEC, wire::readerChannel + 1);
    ::close(ends[1]);
    const QByteArray path = QFile::encodeName(program);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, readerEnd, wire::readerChannel);
    // Nothing else of the program's reaches the reader, whatever was opened without
    // close-on-exec.
    ::posix_spawn_file_actions_addclosefrom_np(&actions, wire::readerChannel + 1);
    std::vector<char*> arguments{const_cast<char*>(path.constData())};
    if (testFaults)
        arguments.push_back(const_cast<char*>("--test-faults"));
    arguments.push_back(nullptr);
    // A failed duplication skips the spawn and is reported like a spawn error, as EMFILE.
    const int spawned = readerEnd < 0 ? EMFILE
                                      : ::posix_spawn(&pid_, path.constData(), &actions, nullptr,
                                                      arguments.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copy of the reader's end, so the reader's exit shows as end of stream
    // on socket_.
    if (readerEnd >= 0)
        ::close(readerEnd);
    if (spawned != 0) {
        pid_ = -1;
        ::close(socket_);
        socket_ = -1;
        throw ReaderFailed(QString("the reader %1 cannot be started: %2")
                               .arg(program, QString::fromLocal8Bit(strerror(spawned))));
    }
}

ReaderProcess::~ReaderProcess() {
    if (pid_ <= 0)
        return;
    ::close(socket_);
    socket_ = -1;
    // Polls every 10 ms, for up to a second, for the reader to exit on its own; reap then kills
    // whatever is left.
    const auto until = std::chrono::steady_clock::now() + endingGrace;
    int status;
    while (std::chrono::steady_clock::now() < until) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reap();
}

wire::Answer ReaderProcess::run(const wire::Request& request, int document,
                                std::chrono::steady_clock::time_point deadline, int stopSignal) {
    // Kept for send and receive, whose waits all go through await.
    deadline_ = deadline;
    stopSignal_ = stopSignal;
    send(request, document);
    std::uint8_t prefix[4];
    receive(prefix, sizeof prefix);
    const std::size_t length = wire::frameLength(prefix);
    // Checked before allocating, so a bad prefix cannot demand a huge buffer.
    if (length > largestAnswerTo(request))
        fail("the reader answered nonsense");
    std::vector<std::uint8_t> body(length);
    receive(body.data(), body.size());
    wire::Answer answer;
    try {
        answer = wire::readAnswer(body.data(), body.size());
    } catch (const wire::BadMessage&) {
        fail("the reader answered nonsense");
    }
    if (answer.jobId != request.jobId)
        fail("the reader answered nonsense");
    // An image larger than asked on either side is refused like a malformed answer.
    if (const auto* image = std::get_if<wire::ImageAnswer>(&answer.result);
        image && (image->width > request.wantedSize || image->height > request.wantedSize))
        fail("the reader answered nonsense");
    return answer;
}

void ReaderProcess::send(const wire::Request& request, int document) {
    const auto bytes = wire::framedRequest(request);
    // Room for one descriptor passed with SCM_RIGHTS, aligned as cmsghdr needs.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &document, sizeof document);
    std::size_t done = 0;
    while (done < bytes.size()) {
        iovec part{const_cast<std::uint8_t*>(bytes.data()) + done, bytes.size() - done};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; MSG_DONTWAIT sends
        // every wait through await and its deadline.
        const ssize_t put = ::sendmsg(socket_, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put > 0) {
            done += std::size_t(put);
            // The descriptor went with the first bytes.
            message.msg_control = nullptr;
            message.msg_controllen = 0;
        } else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            await(POLLOUT);
        } else if (!(put < 0 && errno == EINTR)) {
            fail(howItStopped(reap()));
        }
    }
}

void ReaderProcess::receive(std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::recv(socket_, into, size, MSG_DONTWAIT);
        if (got > 0) {
            into += got;
            size -= std::size_t(got);
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            await(POLLIN);
        } else if (!(got < 0 && errno == EINTR)) {
            // Zero bytes means the reader closed its end; that and any other error end the reader
            // with the reason its status gives.
            fail(howItStopped(reap()));
        }
    }
}

void ReaderProcess::await(short events) {
    for (;;) {
        // Rounded up, so 0.4 ms left polls for 1 ms instead of 0, and time runs out only at zero
        // or below.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            fail("it took too long");
        pollfd wanted[] = {{socket_, events, 0}, {stopSignal_, POLLIN, 0}};
        const int ready = ::poll(wanted, 2, int(left.count()));
        // The stop signal wins even when the socket is ready too; the pipe is not read, so it
        // stays readable for any later wait.
        if (ready > 0 && wanted[1].revents != 0) {
            reap();
            throw ReaderInterrupted();
        }
        if (ready > 0)
            return; // errors and hang-ups show in the read or write that follows
        // EINTR simply polls again with the time then left.
        if (ready < 0 && errno != EINTR)
            fail(QString("waiting for the reader failed: %1")
                     .arg(QString::fromLocal8Bit(strerror(errno))));
    }
}

void ReaderProcess::fail(const QString& reason) {
    reap();
    throw ReaderFailed(reason);
}

// Returns 0 when there is no process to reap; the socket is closed either way, so after reap the
// object holds nothing.
int ReaderProcess::reap() {
    int status = 0;
    if (pid_ > 0) {
        // A reader that has stopped already keeps the status it stopped with.
        ::kill(pid_, SIGKILL);
        // Retried while interrupted by a signal.
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    return status;
}

} // namespace quillox::content
