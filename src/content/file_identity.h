#pragma once

#include <compare>
#include <cstdint>
#include <sys/stat.h>

namespace quillox::content {

// What tells one state of a file from another: a change of contents changes the size or the
// modification time, a replaced file its inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    static FileIdentity of(const struct stat& status) {
        return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
                std::int64_t(status.st_size), std::int64_t(status.st_mtim.tv_sec),
                std::int64_t(status.st_mtim.tv_nsec)};
    }
    auto operator<=>(const FileIdentity&) const = default;
};

} // namespace quillox::content
