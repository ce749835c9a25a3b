#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The messages between the program and quillox-reader, the process that reads documents'
// contents. Both sides include this, so it lives here rather than with either of them.
//
// Each message is its body's length as four bytes (host order: both ends run on one machine),
// then the body. A request carries the document's descriptor as SCM_RIGHTS on its first byte;
// the reader never opens a document by path. Every request gets exactly one answer with its
// job ID.
namespace quillox::platform::reader_wire {

// Where the reader finds its end of the socket.
constexpr int readerChannel = 3;

// The largest side of an image anyone asks for; it bounds every answer.
constexpr std::uint32_t largestWantedSize = 4096;
constexpr std::uint32_t largestPageCount = 1'000'000;
constexpr std::size_t largestFailureText = 1024;
constexpr std::size_t requestSize = 8 + 1 + 4 + 4;
constexpr std::size_t imageHeaderSize = 8 + 1 + 4 + 4 + 4 + 4;
constexpr std::size_t largestAnswer =
    imageHeaderSize + std::size_t(largestWantedSize) * largestWantedSize * 4;

enum class JobKind : std::uint8_t { Preview = 1 };
enum class AnswerKind : std::uint8_t { Image = 1, Failure = 2 };
// The only pixel layout an answer carries: 32-bit premultiplied ARGB, rows without padding.
constexpr std::uint32_t argb32Premultiplied = 1;

// A message that does not read as what it should be.
class BadMessage : public std::runtime_error {
public:
    explicit BadMessage(const std::string& what) : std::runtime_error(what) {}
};

struct Request {
    std::uint64_t jobId = 0;
    JobKind kind = JobKind::Preview;
    std::uint32_t wantedSize = 0; // the longest side in pixels
    std::uint32_t pageIndex = 0;  // 0 is the first page
};

struct ImageAnswer {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t pageCount = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4 bytes
};

struct Answer {
    std::uint64_t jobId = 0;
    std::variant<ImageAnswer, std::string> result; // the image, or why there is none
};

// The length in a message's four-byte prefix.
std::uint32_t frameLength(const std::uint8_t* prefix);

std::vector<std::uint8_t> framedRequest(const Request& request);
Request readRequest(const std::uint8_t* body, std::size_t size);

// The frame's prefix and the image answer's fields; the pixels follow, straight from the image.
std::vector<std::uint8_t> framedImageHeader(std::uint64_t jobId, std::uint32_t width,
                                            std::uint32_t height, std::uint32_t pageCount);
std::vector<std::uint8_t> framedFailure(std::uint64_t jobId, const std::string& reason);
// Checks every field against the limits above and the pixel count against the size.
Answer readAnswer(const std::uint8_t* body, std::size_t size);

} // namespace quillox::platform::reader_wire
