#pragma once

#include <atomic>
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

// The slots of the page memory shared with the manager that are free for reading into.
class PageSlots {
public:
    explicit PageSlots(std::size_t count);
    // A free slot, waiting for one, or nothing once stop is set.
    std::optional<int> acquire(const std::atomic<bool>& stop);
    void release(int slot);
    // Wakes the waits, for one whose stop was set.
    void wake();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> free_;
};

// A part of the page, read into a slot.
struct SlotRead {
    int slot;
    std::size_t length;
};

// Reads a started frame from SANE on a thread of its own, ahead of the manager's requests, so
// that the device never waits for a round trip to the manager and each answer carries much.
class ReadAhead {
public:
    ReadAhead(SANE_Handle handle, PageSlots& slots, std::uint8_t* memory);
    // Waits for the read in hand: the device must have been told to cancel, or be at the end.
    // Slots not taken are free again.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What has arrived, whole reads up to about max bytes, waiting for some: SANE_STATUS_GOOD
    // with reads, or how the frame ended (SANE_STATUS_EOF or an error) once everything before
    // was taken. The slots taken are the caller's to release.
    SANE_Status take(std::size_t max, std::vector<SlotRead>& reads);
    // No read starts after the one in hand.
    void stop();

private:
    void run();

    SANE_Handle handle_;
    PageSlots& slots_;
    std::uint8_t* memory_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<SlotRead> arrived_;
    std::optional<SANE_Status> end_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace quillox::sane_manager
