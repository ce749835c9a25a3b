/*
 * PageSlots is a mutex-guarded free list of slot numbers in the shared page memory. ReadAhead's
 * thread repeatedly acquires a slot, reads into it with sane_read and queues the slot and length
 * in arrived_; take hands out batches, whose slots the caller later releases. The first error or
 * end of frame is kept in end_ and ends the thread. stop sets the flag and wakes any wait in
 * acquire.
 */
#include "sane_manager/read_ahead.h"

#include "sane_manager/sane_wire.h"

namespace quillox::sane_manager {

PageSlots::PageSlots(std::size_t count) {
    for (std::size_t slot = 0; slot < count; ++slot)
        free_.push_back(int(slot));
}

std::optional<int> PageSlots::acquire(const std::atomic<bool>& stop) {
    std::unique_lock lock(mutex_);
    // stop is checked even when a slot is free, so no read starts once it is set.
    changed_.wait(lock, [&] { return !free_.empty() || stop; });
    if (stop)
        return std::nullopt;
    // Slots are reused last in, first out.
    const int slot = free_.back();
    free_.pop_back();
    return slot;
}

void PageSlots::release(int slot) {
    std::lock_guard lock(mutex_);
    free_.push_back(slot);
    changed_.notify_all();
}

void PageSlots::wake() {
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

ReadAhead::ReadAhead(SANE_Handle handle, PageSlots& slots, std::uint8_t* memory)
    : handle_(handle), slots_(slots), memory_(memory), thread_([this] { run(); }) {}

// The join comes after stop; reads queued but never taken give their slots back.
ReadAhead::~ReadAhead() {
    stop();
    thread_.join();
    for (const SlotRead& read : arrived_)
        slots_.release(read.slot);
}

void ReadAhead::stop() {
    stopping_ = true;
    slots_.wake();
}

void ReadAhead::run() {
    for (;;) {
        const std::optional<int> slot = slots_.acquire(stopping_);
        if (!slot)
            return;
        SANE_Int length = 0;
        SANE_Status status = sane_read(handle_, memory_ + std::size_t(*slot) * pageSlotSize,
                                       SANE_Int(pageSlotSize), &length);
        // A length outside the slot counts as an error.
        if (status == SANE_STATUS_GOOD && (length < 0 || std::size_t(length) > pageSlotSize))
            status = SANE_STATUS_INVAL;
        // A slot with nothing to queue goes straight back to the free list.
        if (status != SANE_STATUS_GOOD || length == 0)
            slots_.release(*slot);
        std::lock_guard lock(mutex_);
        if (status != SANE_STATUS_GOOD) {
            end_ = status;
            changed_.notify_all();
            return;
        }
        if (length > 0) {
            arrived_.push_back({*slot, std::size_t(length)});
            changed_.notify_all();
        }
    }
}

SANE_Status ReadAhead::take(std::size_t max, std::vector<SlotRead>& reads) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !arrived_.empty() || end_; });
    std::size_t length = 0;
    // The first read is always taken, even past max; then reads are taken while the total stays
    // within max: max 100 with lengths 60 and 50 takes only the 60.
    while (!arrived_.empty() && (reads.empty() || length + arrived_.front().length <= max)) {
        length += arrived_.front().length;
        reads.push_back(arrived_.front());
        arrived_.pop_front();
    }
    // An empty batch here means the wait ended on end_, which is then set.
    return reads.empty() ? *end_ : SANE_STATUS_GOOD;
}

} // namespace quillox::sane_manager
