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
constexpr std::size_t largestMessage = 1024 * 1024;

// Page data does not go through the socket: the helper reads it into slots of memory both
// share, the helper's descriptor 4, and a read's answer names the slots. They are the helper's
// again at the next request about the same device.
constexpr std::size_t pageSlotSize = 256 * 1024;
constexpr std::size_t pageSlots = 32;
constexpr std::size_t pageMemorySize = pageSlotSize * pageSlots;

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

    // The message, its length in front.
    const std::vector<std::uint8_t>& framed();
    std::size_t size() const { return bytes_.size(); }

private:
    std::uint8_t* room(std::size_t count);

    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(4);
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

private:
    const std::uint8_t* take(std::size_t count);

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

// The length a message's first four bytes give.
std::size_t messageLength(const std::uint8_t* prefix);

} // namespace quillox::sane_manager
