#pragma once

#include "content/file_identity.h"

#include <QString>
#include <map>
#include <optional>
#include <utility>

namespace quillox::content {

// Why a document's page could not be previewed, kept until the file changes, so that a
// document that crashes or stalls the reader is not handed to it again and again.
class FailureMemory {
public:
    std::optional<QString> recalled(const FileIdentity& file, int pageIndex) const;
    void remember(const FileIdentity& file, int pageIndex, const QString& reason);

private:
    // More failed documents than a user meets in a session; beyond it each new one pushes an
    // arbitrary old one out, which costs that one no more than a second try.
    static constexpr std::size_t capacity = 10'000;

    std::map<std::pair<FileIdentity, int>, QString> reasons_;
};

} // namespace quillox::content
