/*
 * Encodes and decodes the reader's messages as fixed fields copied byte for byte in host order.
 * The framed builders start each vector with the four-byte length and append fields with put. The
 * readers walk a body with Fields, which throws BadMessage on running short, then check each value
 * against the header's limits.
 */
#include "platform/reader_wire.h"

#include <cstring>

namespace quillox::platform::reader_wire {

namespace {

template <typename T> void put(std::vector<std::uint8_t>& bytes, T value) {
    const auto at = bytes.size();
    bytes.resize(at + sizeof value);
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Reads a body front to back; reading past its end is a bad message.
class Fields {
public:
    Fields(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    // Copying out through memcpy rather than a cast reads fields at any alignment, and the length
    // check comes first, so no byte past end_ is touched.
    template <typename T> T take() {
        T value;
        if (std::size_t(end_ - at_) < sizeof value)
            throw BadMessage("a message is shorter than its fields");
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    const std::uint8_t* rest() const { return at_; }
    std::size_t left() const { return std::size_t(end_ - at_); }

private:
    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// The prefix counts only the body, so a caller passes the body's full size even when bytes are
// appended later.
std::vector<std::uint8_t> framed(std::size_t bodySize) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 + bodySize);
    put(bytes, std::uint32_t(bodySize));
    return bytes;
}

} // namespace

std::uint32_t frameLength(const std::uint8_t* prefix) {
    std::uint32_t length;
    std::memcpy(&length, prefix, sizeof length);
    return length;
}

std::vector<std::uint8_t> framedRequest(const Request& request) {
    auto bytes = framed(requestSize);
    put(bytes, request.jobId);
    put(bytes, std::uint8_t(request.kind));
    put(bytes, request.wantedSize);
    put(bytes, request.pageIndex);
    return bytes;
}

// The size must be exactly 17 bytes (8 job ID, 1 kind, 4 wanted size, 4 page index), so a trailing
// or missing byte is refused before any field is read.
Request readRequest(const std::uint8_t* body, std::size_t size) {
    if (size != requestSize)
        throw BadMessage("a request of the wrong size");
    Fields fields(body, size);
    Request request;
    request.jobId = fields.take<std::uint64_t>();
    if (fields.take<std::uint8_t>() != std::uint8_t(JobKind::Preview))
        throw BadMessage("a request of an unknown kind");
    request.wantedSize = fields.take<std::uint32_t>();
    request.pageIndex = fields.take<std::uint32_t>();
    if (request.wantedSize == 0 || request.wantedSize > largestWantedSize)
        throw BadMessage("a request for an image of an impossible size");
    return request;
}

std::vector<std::uint8_t> framedImageHeader(std::uint64_t jobId, std::uint32_t width,
                                            std::uint32_t height, std::uint32_t pageCount) {
    // The prefix already counts the pixels the caller sends after this header: for a 100 × 50
    // image the body is 25 + 100 × 50 × 4 = 20025 bytes.
    auto bytes = framed(imageHeaderSize + std::size_t(width) * height * 4);
    put(bytes, jobId);
    put(bytes, std::uint8_t(AnswerKind::Image));
    put(bytes, width);
    put(bytes, height);
    put(bytes, argb32Premultiplied);
    put(bytes, pageCount);
    return bytes;
}

std::vector<std::uint8_t> framedFailure(std::uint64_t jobId, const std::string& reason) {
    // The reason is cut to 1024 bytes, the most readAnswer accepts, and the body is 8 + 1 + that
    // length.
    const std::string text = reason.substr(0, largestFailureText);
    auto bytes = framed(8 + 1 + text.size());
    put(bytes, jobId);
    put(bytes, std::uint8_t(AnswerKind::Failure));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Answer readAnswer(const std::uint8_t* body, std::size_t size) {
    Fields fields(body, size);
    Answer answer;
    answer.jobId = fields.take<std::uint64_t>();
    const auto kind = fields.take<std::uint8_t>();
    if (kind == std::uint8_t(AnswerKind::Failure)) {
        // The reason is all the bytes after the kind, so an empty one or one over 1024 bytes is
        // refused.
        if (fields.left() == 0 || fields.left() > largestFailureText)
            throw BadMessage("a failure without a reason or with an overlong one");
        answer.result = std::string(reinterpret_cast<const char*>(fields.rest()), fields.left());
        return answer;
    }
    if (kind != std::uint8_t(AnswerKind::Image))
        throw BadMessage("an answer of an unknown kind");
    ImageAnswer image;
    image.width = fields.take<std::uint32_t>();
    image.height = fields.take<std::uint32_t>();
    const auto format = fields.take<std::uint32_t>();
    image.pageCount = fields.take<std::uint32_t>();
    if (image.width == 0 || image.height == 0 || image.width > largestWantedSize ||
        image.height > largestWantedSize)
        throw BadMessage("an image of an impossible size");
    if (format != argb32Premultiplied)
        throw BadMessage("an image in an unknown format");
    if (image.pageCount == 0 || image.pageCount > largestPageCount)
        throw BadMessage("an impossible page count");
    // The remaining bytes must be exactly width × height × 4, so a body with extra or missing
    // pixels is refused rather than padded or cut.
    if (fields.left() != std::size_t(image.width) * image.height * 4)
        throw BadMessage("an image whose bytes do not match its size");
    image.pixels.assign(fields.rest(), fields.rest() + fields.left());
    answer.result = std::move(image);
    return answer;
}

} // namespace quillox::platform::reader_wire
