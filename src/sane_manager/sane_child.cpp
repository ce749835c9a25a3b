/*
 * Starts the SANE helper process and carries each request and answer over a Unix socket pair
 * between it and this process. The constructor makes the socket pair and a memory file of
 * pageMemorySize bytes, maps that file read-only here, and spawns the helper with its socket end
 * on descriptor 3 and the memory on descriptor 4, passing this process's id as its one argument.
 * call() holds the mutex while it sends a request and reads a four-byte length prefix and then the
 * answer, all against one deadline; send, receive and await use non-blocking calls and poll so
 * that the deadline holds. A failure goes through fail(), which ends and reaps the helper before
 * throwing, leaving pid_ and socket_ at -1.
 */
#include "sane_manager/sane_child.h"

#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace quillox::sane_manager {

namespace {

// The helper reads its socket and page memory from these descriptor numbers; above() moves our
// descriptors past them so the dup2 actions never overwrite one with the other.
constexpr int helperChannel = 3;
constexpr int helperPageMemory = 4;

// A descriptor moved above those the helper is given, so that giving it those cannot close it.
int above(int descriptor) {
    // A failed memfd_create's -1 passes through unchanged, so the constructor sees the failure as
    // a negative descriptor.
    if (descriptor < 0)
        return descriptor;
    // The copy gets the lowest free number at or above 5 and keeps close-on-exec; the original is
    // closed whether or not the copy succeeded, and -1 comes back when it did not.
    const int moved = ::fcntl(descriptor, F_DUPFD_CLOEXEC, helperPageMemory + 1);
    ::close(descriptor);
    return moved;
}

// The helper lies beside this library, in a build tree as where it is installed.
std::string helperPath() {
    // dladdr on a function of this file gives the path of the shared object that holds it; with no
    // path the helper cannot be found and NotAnswering is thrown.
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&helperPath), &info) || !info.dli_fname)
        throw NotAnswering();
    // For a library at /opt/app/lib/libx.so this gives /opt/app/lib/quillox-sane-helper.
    return (std::filesystem::path(info.dli_fname).parent_path() / "quillox-sane-helper").string();
}

} // namespace

SaneChild::SaneChild() {
    int ends[2];
    // ends[0] stays here as socket_ and ends[1] becomes the helper's descriptor 3; the dup2 in the
    // spawn actions clears close-on-exec only on the helper's copy.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw NotAnswering();
    socket_ = ends[0];
    const int childEnd = above(ends[1]);
    const int memory = above(::memfd_create("quillox-sane-page", MFD_CLOEXEC));
    void* mapped = MAP_FAILED;
    // The file is sized before it is mapped, since touching a mapping past the file's end raises
    // SIGBUS; the helper maps the same file writable and fills it.
    if (memory >= 0 && ::ftruncate(memory, off_t(pageMemorySize)) == 0)
        mapped = ::mmap(nullptr, pageMemorySize, PROT_READ, MAP_SHARED, memory, 0);
    if (mapped != MAP_FAILED)
        pageMemory_ = static_cast<const std::uint8_t*>(mapped);
    const std::string path = helperPath();
    // The helper compares this with its parent's id and exits when they differ.
    const std::string parent = std::to_string(::getpid());
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, childEnd, helperChannel);
    ::posix_spawn_file_actions_adddup2(&actions, memory, helperPageMemory);
    // Nothing else of the application's reaches the helper, whatever was opened without
    // close-on-exec.
    ::posix_spawn_file_actions_addclosefrom_np(&actions, helperPageMemory + 1);
    char* arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>(parent.c_str()),
                         nullptr};
    // A missing socket end or mapping becomes EBADF without spawning, so the single cleanup path
    // below handles it like a failed spawn.
    const int spawned = childEnd < 0 || !pageMemory_ ? EBADF
                                                     : ::posix_spawn(&pid_, path.c_str(), &actions,
                                                                     nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // Our copies of the helper's ends are closed so that only the helper holds them; when it
    // exits, receive() then sees end-of-stream on socket_.
    if (childEnd >= 0)
        ::close(childEnd);
    if (memory >= 0)
        ::close(memory);
    if (spawned != 0) {
        if (pageMemory_)
            ::munmap(const_cast<std::uint8_t*>(pageMemory_), pageMemorySize);
        pid_ = -1;
        ::close(socket_);
        socket_ = -1;
        throw NotAnswering();
    }
    // Set only once spawning succeeded, so interrupt() before this has nothing to kill.
    running_ = pid_;
}

// The call that waits sees the socket close and ends the helper as usual, reaping it.
void SaneChild::interrupt() {
    // The pid > 0 check keeps kill from getting 0 or -1, which would signal a process group or
    // every process.
    if (const pid_t pid = running_; pid > 0)
        ::kill(pid, SIGKILL);
}

SaneChild::~SaneChild() {
    // end(true) gives the helper about a second to exit after its socket closes, before the
    // mapping is released.
    std::lock_guard lock(mutex_);
    end(true);
    if (pageMemory_)
        ::munmap(const_cast<std::uint8_t*>(pageMemory_), pageMemorySize);
}

bool SaneChild::alive() const {
    std::lock_guard lock(mutex_);
    return pid_ > 0;
}

void SaneChild::call(MessageWriter& request, std::chrono::milliseconds patience,
                     std::vector<std::uint8_t>& answer,
                     const std::function<void(MessageReader&)>& read) {
    std::lock_guard lock(mutex_);
    // A helper already ended by an earlier failure is not restarted here.
    if (pid_ <= 0)
        throw NotAnswering();
    // One deadline covers sending, the prefix and the body, so patience bounds the whole exchange
    // rather than each step.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    send(request.framed(), deadline);
    std::uint8_t prefix[4];
    receive(prefix, sizeof prefix, deadline);
    // An oversized length ends the helper before any memory is resized for it.
    const std::size_t length = messageLength(prefix);
    if (length > largestMessage)
        fail();
    answer.resize(length);
    receive(answer.data(), length, deadline);
    MessageReader reader(answer.data(), answer.size());
    // Only BadMessage becomes NotAnswering; any other exception from read reaches the caller with
    // the helper still running.
    try {
        read(reader);
    } catch (const BadMessage&) {
        fail();
    }
}

void SaneChild::send(const std::vector<std::uint8_t>& bytes,
                     std::chrono::steady_clock::time_point deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; MSG_DONTWAIT lets a
        // full buffer wait in await() under the deadline.
        const ssize_t put =
            ::send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put > 0)
            done += std::size_t(put);
        else if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            await(POLLOUT, deadline);
        else if (!(put < 0 && errno == EINTR))
            fail();
    }
}

void SaneChild::receive(std::uint8_t* into, std::size_t size,
                        std::chrono::steady_clock::time_point deadline) {
    while (size > 0) {
        // recv returning 0 means the helper closed its end or died; that and errors other than
        // EAGAIN and EINTR reach fail().
        const ssize_t got = ::recv(socket_, into, size, MSG_DONTWAIT);
        if (got > 0) {
            into += got;
            size -= std::size_t(got);
        } else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            await(POLLIN, deadline);
        } else if (!(got < 0 && errno == EINTR)) {
            fail(); // the helper has gone
        }
    }
}

void SaneChild::await(short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Rounded up so that 0.4 ms left polls for 1 ms instead of becoming 0 and failing early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            fail();
        pollfd wanted{socket_, events, 0};
        // After EINTR the time is worked out again from the deadline; a timeout loops back and
        // fails at the check above.
        const int ready = ::poll(&wanted, 1, int(left.count()));
        if (ready > 0)
            return; // errors and hang-ups show in the read or write that follows
        if (ready < 0 && errno != EINTR)
            fail();
    }
}

void SaneChild::fail() {
    // end(false) skips the grace wait and kills at once, since the helper has already failed to
    // answer.
    end(false);
    throw NotAnswering();
}

// Closing our end tells the helper to finish; one that does not, or that is not asked, is
// killed. Either way it is reaped.
void SaneChild::end(bool asked) {
    // Closing first lets a helper waiting for a request read end-of-stream and leave its loop.
    if (socket_ >= 0)
        ::close(socket_);
    socket_ = -1;
    // A second end(), such as the destructor's after fail(), returns here.
    if (pid_ <= 0)
        return;
    if (asked) {
        // Up to 100 checks 10 ms apart, about one second.
        for (int wait = 0; wait < 100; ++wait) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                running_ = -1;
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::kill(pid_, SIGKILL);
    running_ = -1;
    // Retried only after EINTR; any other error also leaves the loop.
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

} // namespace quillox::sane_manager
