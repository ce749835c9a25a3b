/*
 * Computes a file's digest on a worker thread started by the constructor. The worker stores either
 * the digest or the exception under lock_ and wakes ended_. waitFor waits on ended_ with a
 * timeout, and digest waits without one. Progress travels through atomics that the worker writes
 * without the lock.
 */
#include "platform/file_digest_reading.h"

#include "platform/user_error.h"

namespace quillox::platform {

FileDigestReading::FileDigestReading(QString path)
    : path_(std::move(path)), worker_([this](std::stop_token stop) { read(stop); }) {}

FileDigestReading::~FileDigestReading() = default;

bool FileDigestReading::waitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(lock_);
    return ended_.wait_for(lock, time, [this] { return digest_ || failure_; });
}

FileDigest FileDigestReading::digest() {
    std::unique_lock lock(lock_);
    ended_.wait(lock, [this] { return digest_ || failure_; });
    if (failure_)
        std::rethrow_exception(failure_);
    return *digest_;
}

void FileDigestReading::read(std::stop_token stop) {
    std::optional<FileDigest> digest;
    std::exception_ptr failure;
    try {
        digest = digestFileUnlessStopped(path_, [&](std::int64_t read, std::int64_t size) {
            read_ = read;
            size_ = size;
            return !stop.stop_requested();
        });
        if (!digest)
            throw UserError("The file \"" + path_ + "\" was no longer read.");
    } catch (...) {
        failure = std::current_exception();
    }
    // Both are set together under the lock before the wake-up, so a waiter never sees a
    // half-finished outcome.
    std::lock_guard guard(lock_);
    digest_ = std::move(digest);
    failure_ = failure;
    ended_.notify_all();
}

} // namespace quillox::platform
