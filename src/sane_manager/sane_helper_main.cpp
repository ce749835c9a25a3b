// The SANE helper: the manager starts it for SANE's calls, so that a driver that hangs or
// crashes takes only this process with it. It answers the manager's requests on descriptor 3,
// one at a time, until the manager closes its end.
#include "sane_manager/sane_server.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <unistd.h>

using namespace quillox::sane_manager;

namespace {

constexpr int channel = 3;

bool readExactly(std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(channel, into, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        size -= std::size_t(got);
    }
    return true;
}

// The answer and the page data attached to it, without copying them together.
bool writeAll(MessageWriter& answer) {
    std::vector<iovec> parts;
    const std::vector<std::uint8_t>& framed = answer.framed();
    parts.push_back({const_cast<std::uint8_t*>(framed.data()), framed.size()});
    for (const std::vector<std::uint8_t>& bytes : answer.attached())
        parts.push_back({const_cast<std::uint8_t*>(bytes.data()), bytes.size()});
    std::size_t first = 0;
    while (first < parts.size()) {
        const ssize_t put = ::writev(channel, parts.data() + first,
                                     int(std::min<std::size_t>(parts.size() - first, IOV_MAX)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // Drops what went out, which may end within a part.
        auto left = std::size_t(put);
        while (first < parts.size() && left >= parts[first].iov_len)
            left -= parts[first++].iov_len;
        if (first < parts.size()) {
            parts[first].iov_base = static_cast<std::uint8_t*>(parts[first].iov_base) + left;
            parts[first].iov_len -= left;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // The helper ends with the program that started it, even when that one is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2 || std::to_string(::getppid()) != argv[1])
        return EXIT_FAILURE;
    std::signal(SIGPIPE, SIG_IGN);
    SaneServer server;
    std::vector<std::uint8_t> request;
    for (;;) {
        std::uint8_t prefix[4];
        if (!readExactly(prefix, sizeof prefix))
            return EXIT_SUCCESS;
        const std::size_t length = messageLength(prefix);
        if (length > largestMessage)
            return EXIT_FAILURE;
        request.resize(length);
        if (!readExactly(request.data(), length))
            return EXIT_FAILURE;
        MessageWriter answer;
        try {
            server.Answer(MessageReader(request.data(), length), answer);
        } catch (const BadMessage&) {
            return EXIT_FAILURE;
        }
        if (!writeAll(answer))
            return EXIT_FAILURE;
    }
}
