#pragma once

#include "sane_manager/sane_wire.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <sys/types.h>
#include <vector>

namespace quillox::sane_manager {

// The SANE helper did not answer in time, ended, or answered nonsense. It has been ended.
class NotAnswering : public std::runtime_error {
public:
    NotAnswering() : std::runtime_error("The scanner stopped answering.") {}
};

// How long the helper may take over a request: the usual calls come back at once, while
// finding network scanners, opening a device and starting a scan (a lamp warming up, a sheet
// being fed) may take a while.
constexpr std::chrono::seconds quickAnswer{5};
constexpr std::chrono::seconds slowAnswer{30};

// The SANE helper program, started beside this library, and the socket we talk to it over.
// Any thread may call it; its calls take turns. It is started on the application's thread,
// which lives as long as the program: the helper is killed when the thread that started it
// ends.
class SaneChild {
public:
    // Throws NotAnswering when the helper cannot be started.
    SaneChild();
    ~SaneChild();
    SaneChild(const SaneChild&) = delete;
    SaneChild& operator=(const SaneChild&) = delete;

    bool alive() const;
    // The page memory shared with the helper: pageSlots slots of pageSlotSize bytes.
    const std::uint8_t* pageMemory() const { return pageMemory_; }
    // Kills the helper at once, from any thread, so that a call waiting on it ends now.
    void interrupt();
    // Sends request and waits for the answer, which fills answer and is handed to read; throws
    // NotAnswering, after ending the helper, when it does not come within patience or does not
    // read as it should.
    void call(MessageWriter& request, std::chrono::milliseconds patience,
              std::vector<std::uint8_t>& answer, const std::function<void(MessageReader&)>& read);

private:
    void send(const std::vector<std::uint8_t>& bytes,
              std::chrono::steady_clock::time_point deadline);
    void receive(std::uint8_t* into, std::size_t size,
                 std::chrono::steady_clock::time_point deadline);
    // Waits for the socket to be ready for events, or throws NotAnswering at the deadline.
    void await(short events, std::chrono::steady_clock::time_point deadline);
    [[noreturn]] void fail();
    void end(bool asked);

    mutable std::mutex mutex_;
    pid_t pid_ = -1;
    std::atomic<pid_t> running_{-1}; // pid_, for interrupt(), which cannot wait for a call
    int socket_ = -1;
    const std::uint8_t* pageMemory_ = nullptr;
};

} // namespace quillox::sane_manager
