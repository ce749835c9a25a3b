#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quillox::sane_manager {

// What the manager asks of its SANE helper program. Each request gets one answer.
enum class SaneRequest : std::uint8_t {
    Init,
    Exit,
    Devices,
    Open,
    Close,
    Has,
    Number,
    NumberChoices,
    Range,
    InMillimetres,
    SetNumber,
    Text,
    Choices,
    SetText,
    Start, // sane_start and then sane_get_parameters
    Read,
    Cancel,
};

// A message is its length as four bytes, then that many bytes. A read's page data is the only
// large one, so no message may be longer than this.
constexpr std::size_t largestMessage = 4 * 1024 * 1024;

// A message that does not read as what it should be.
class BadMessage : public std::runtime_error {
public:
    BadMessage() : std::runtime_error("a malformed message from the SANE helper") {}
};

// Builds a message's body out of plain values.
class MessageWriter {
public:
    MessageWriter& u8(std::uint8_t value);
    MessageWriter& i32(std::int32_t value);
    MessageWriter& number(double value);
    MessageWriter& text(const std::string& value);
    MessageWriter& texts(const std::vector<std::string>& values);
    MessageWriter& numbers(const std::vector<double>& values);
    // Room for count bytes at the end, to be filled in place.
    std::uint8_t* room(std::size_t count);
    void shrinkTo(std::size_t size) { bytes_.resize(size); }
    // Writes over four bytes written before, at offset at of the framed message.
    void patchI32(std::size_t at, std::int32_t value);

    // Bytes that follow everything written, kept where they are rather than copied.
    void attach(std::vector<std::uint8_t> bytes);

    // The message, its length in front, and what is attached, which follows.
    const std::vector<std::uint8_t>& framed();
    const std::vector<std::vector<std::uint8_t>>& attached() const { return attached_; }
    std::size_t size() const { return bytes_.size(); }

private:
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(4);
    std::vector<std::vector<std::uint8_t>> attached_;
    std::size_t attachedSize_ = 0;
};

// Reads a message's body in the order it was written; anything short or out of bounds throws
// BadMessage.
class MessageReader {
public:
    MessageReader(const std::uint8_t* bytes, std::size_t size) : at_(bytes), end_(bytes + size) {}

    std::uint8_t u8();
    std::int32_t i32();
    double number();
    std::string text();
    std::vector<std::string> texts();
    std::vector<double> numbers();
    // The bytes that are left.
    const std::uint8_t* rest(std::size_t& size);

private:
    const std::uint8_t* take(std::size_t count);

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// The length a message's first four bytes give.
std::size_t messageLength(const std::uint8_t* prefix);

} // namespace quillox::sane_manager
