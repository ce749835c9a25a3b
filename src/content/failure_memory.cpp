/*
 * Maps each file state and page to why its preview failed; at capacity, each remember first erases
 * the map's smallest key, whatever that is.
 */
#include "content/failure_memory.h"

namespace quillox::content {

std::optional<QString> FailureMemory::recalled(const FileIdentity& file, int pageIndex) const {
    const auto found = reasons_.find({file, pageIndex});
    if (found == reasons_.end())
        return std::nullopt;
    return found->second;
}

void FailureMemory::remember(const FileIdentity& file, int pageIndex, const QString& reason) {
    if (reasons_.size() >= capacity)
        reasons_.erase(reasons_.begin());
    reasons_[{file, pageIndex}] = reason;
}

} // namespace quillox::content
