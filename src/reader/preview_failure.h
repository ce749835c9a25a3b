#pragma once

#include <stdexcept>
#include <string>

namespace quillox::reader {

// A document that cannot be previewed; the text says why and goes back to the program as the
// job's answer.
class PreviewFailure : public std::runtime_error {
public:
    explicit PreviewFailure(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace quillox::reader
