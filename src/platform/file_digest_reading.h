#pragma once

#include "platform/sha256.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace quillox::platform {

// A file's digest, read on a thread of its own from the moment the object is made, so that a
// window goes on while a large file is read and asks for the digest only when it needs it.
class FileDigestReading {
public:
    explicit FileDigestReading(QString path);
    // Stops the reading after the chunk being read and waits for the thread.
    ~FileDigestReading();
    FileDigestReading(const FileDigestReading&) = delete;
    FileDigestReading& operator=(const FileDigestReading&) = delete;

    const QString& path() const { return path_; }
    // Waits at most that long for the reading to end; true when it has ended.
    bool waitFor(std::chrono::milliseconds time);
    // How many of the file's bytes are read, and its size; 0 of 0 before the first chunk.
    std::int64_t bytesRead() const { return read_; }
    std::int64_t size() const { return size_; }
    // The digest, once the reading has ended; throws the UserError that ended it.
    FileDigest digest();

private:
    void read(std::stop_token stop);

    const QString path_;
    std::atomic<std::int64_t> read_ = 0;
    std::atomic<std::int64_t> size_ = 0;
    std::mutex lock_;
    std::condition_variable ended_;
    std::optional<FileDigest> digest_;
    std::exception_ptr failure_;
    // Last, so that it is stopped and joined before anything it uses goes.
    std::jthread worker_;
};

} // namespace quillox::platform
