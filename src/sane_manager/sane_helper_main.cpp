// The SANE helper: the manager starts it for SANE's calls, so that a driver that hangs or
// crashes takes only this process with it. It answers the manager's requests on descriptor 3,
// one at a time, until the manager closes its end; page data goes into the memory on
// descriptor 4, which the manager shares.
#include "sane_manager/sane_server.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace quillox::sane_manager;

namespace {

constexpr int channel = 3;
constexpr int pageMemory = 4;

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

bool writeAll(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(channel, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += std::size_t(put);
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
    void* memory =
        ::mmap(nullptr, pageMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, pageMemory, 0);
    if (memory == MAP_FAILED)
        return EXIT_FAILURE;
    SaneServer server(static_cast<std::uint8_t*>(memory));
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
            server.answer(MessageReader(request.data(), length), answer);
        } catch (const BadMessage&) {
            return EXIT_FAILURE;
        }
        if (!writeAll(answer.framed()))
            return EXIT_FAILURE;
    }
}
