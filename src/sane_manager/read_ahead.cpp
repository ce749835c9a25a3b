#include "sane_manager/read_ahead.h"

#include <algorithm>

namespace quillox::sane_manager {

namespace {

// What one sane_read may give, and how much may wait for the manager before reading pauses.
constexpr std::size_t readSize = 256 * 1024;
constexpr std::size_t mostHeld = 16 * 1024 * 1024;

} // namespace

ReadAhead::ReadAhead(SANE_Handle handle) : handle_(handle), thread_([this] { Run(); }) {}

ReadAhead::~ReadAhead() {
    Stop();
    thread_.join();
}

void ReadAhead::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    changed_.notify_all();
}

void ReadAhead::Run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return held_ < mostHeld || stopping_; });
            if (stopping_)
                return;
        }
        std::vector<std::uint8_t> buffer(readSize);
        SANE_Int length = 0;
        SANE_Status status = sane_read(handle_, buffer.data(), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_GOOD && (length < 0 || std::size_t(length) > buffer.size()))
            status = SANE_STATUS_INVAL;
        std::lock_guard lock(mutex_);
        if (status != SANE_STATUS_GOOD) {
            end_ = status;
            changed_.notify_all();
            return;
        }
        if (length > 0) {
            buffer.resize(std::size_t(length));
            // A device that gives little at a time must not hold a whole buffer for each read.
            if (buffer.size() < readSize / 2)
                buffer.shrink_to_fit();
            arrived_.push_back(std::move(buffer));
            held_ += std::size_t(length);
            changed_.notify_all();
        }
    }
}

SANE_Status ReadAhead::Take(std::size_t max, std::vector<std::vector<std::uint8_t>>& reads) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !arrived_.empty() || end_; });
    std::size_t length = 0;
    while (!arrived_.empty() && length + arrived_.front().size() <= std::max(max, readSize)) {
        length += arrived_.front().size();
        reads.push_back(std::move(arrived_.front()));
        arrived_.pop_front();
    }
    held_ -= length;
    changed_.notify_all();
    return length > 0 ? SANE_STATUS_GOOD : *end_;
}

} // namespace quillox::sane_manager
