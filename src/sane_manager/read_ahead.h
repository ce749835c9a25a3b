#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <sane/sane.h>
#include <thread>
#include <vector>

namespace quillox::sane_manager {

// Reads a started frame from SANE on a thread of its own, ahead of the manager's requests, so
// that the device never waits for a round trip to the manager and each answer carries much.
class ReadAhead {
public:
    explicit ReadAhead(SANE_Handle handle);
    // Waits for the read in hand: the device must have been told to cancel, or be at the end.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What has arrived, as SANE's reads gave it, whole reads up to about max bytes, waiting for
    // some: SANE_STATUS_GOOD with bytes, or how the frame ended (SANE_STATUS_EOF or an error)
    // once everything before was taken.
    SANE_Status Take(std::size_t max, std::vector<std::vector<std::uint8_t>>& reads);
    // No read starts after the one in hand.
    void Stop();

private:
    void Run();

    SANE_Handle handle_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<std::uint8_t>> arrived_;
    std::size_t held_ = 0; // bytes arrived and not taken
    std::optional<SANE_Status> end_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace quillox::sane_manager
