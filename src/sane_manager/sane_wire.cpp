/*
 * Encodes and decodes the messages between the manager and its SANE helper. MessageWriter appends
 * values in host byte order after four reserved bytes, which framed fills with the body's length.
 * MessageReader takes the values back in the order they were written and throws BadMessage on
 * anything short. Lists and texts carry an i32 count in front of their items.
 */
#include "sane_manager/sane_wire.h"

#include <cstring>

namespace quillox::sane_manager {

MessageWriter& MessageWriter::u8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

MessageWriter& MessageWriter::i32(std::int32_t value) {
    std::memcpy(room(sizeof value), &value, sizeof value);
    return *this;
}

MessageWriter& MessageWriter::number(double value) {
    std::memcpy(room(sizeof value), &value, sizeof value);
    return *this;
}

MessageWriter& MessageWriter::text(const std::string& value) {
    i32(std::int32_t(value.size()));
    std::memcpy(room(value.size()), value.data(), value.size());
    return *this;
}

MessageWriter& MessageWriter::texts(const std::vector<std::string>& values) {
    i32(std::int32_t(values.size()));
    for (const std::string& value : values)
        text(value);
    return *this;
}

MessageWriter& MessageWriter::numbers(const std::vector<double>& values) {
    i32(std::int32_t(values.size()));
    for (const double value : values)
        number(value);
    return *this;
}

// The pointer stays valid only until the next write, since resize may move the buffer.
std::uint8_t* MessageWriter::room(std::size_t count) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + count);
    return bytes_.data() + at;
}

// The length leaves out the four prefix bytes: a body of one i32 gives size 8 and length 4.
const std::vector<std::uint8_t>& MessageWriter::framed() {
    const auto length = std::uint32_t(bytes_.size() - 4);
    std::memcpy(bytes_.data(), &length, sizeof length);
    return bytes_;
}

// Comparing against the bytes left, rather than against at_ + count, keeps a huge count from
// overflowing the pointer.
const std::uint8_t* MessageReader::take(std::size_t count) {
    if (std::size_t(end_ - at_) < count)
        throw BadMessage();
    const std::uint8_t* taken = at_;
    at_ += count;
    return taken;
}

std::uint8_t MessageReader::u8() {
    return *take(1);
}

std::int32_t MessageReader::i32() {
    std::int32_t value = 0;
    std::memcpy(&value, take(sizeof value), sizeof value);
    return value;
}

double MessageReader::number() {
    double value = 0;
    std::memcpy(&value, take(sizeof value), sizeof value);
    return value;
}

std::string MessageReader::text() {
    const std::int32_t size = i32();
    if (size < 0)
        throw BadMessage();
    const auto* bytes = reinterpret_cast<const char*>(take(std::size_t(size)));
    return std::string(bytes, std::size_t(size));
}

std::vector<std::string> MessageReader::texts() {
    const std::int32_t count = i32();
    // Each text takes at least its four bytes of length.
    if (count < 0 || std::size_t(count) > std::size_t(end_ - at_) / 4)
        throw BadMessage();
    std::vector<std::string> values;
    for (std::int32_t i = 0; i < count; ++i)
        values.push_back(text());
    return values;
}

std::vector<double> MessageReader::numbers() {
    const std::int32_t count = i32();
    // With 100 bytes left, at most 12 numbers pass, so a false count is rejected before any are
    // read.
    if (count < 0 || std::size_t(count) > std::size_t(end_ - at_) / sizeof(double))
        throw BadMessage();
    std::vector<double> values;
    for (std::int32_t i = 0; i < count; ++i)
        values.push_back(number());
    return values;
}

// The length is read in host byte order and is not checked here against largestMessage.
std::size_t messageLength(const std::uint8_t* prefix) {
    std::uint32_t length = 0;
    std::memcpy(&length, prefix, sizeof length);
    return length;
}

} // namespace quillox::sane_manager
