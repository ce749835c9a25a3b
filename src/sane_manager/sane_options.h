#pragma once

#include "sane_manager/number_range.h"
#include "sane_manager/remote_device.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillox::sane_manager {

// The options of a device open in the SANE helper, read and set by their well-known names.
// Inactive options count as missing. Each call asks the helper and throws NotAnswering when it
// does not answer.
class SaneOptions {
public:
    explicit SaneOptions(const RemoteDevice& device) : device_(device) {}

    bool has(const char* name) const;

    // A number option (integer or fixed point), such as "resolution".
    std::optional<double> number(const char* name) const;
    // The values a number option takes from a list, or its range.
    std::vector<double> numberChoices(const char* name) const;
    std::optional<NumberRange> range(const char* name) const;
    // Whether a number option counts in millimetres, as scan areas mostly do.
    bool inMillimetres(const char* name) const;
    // False when the device refuses the value.
    bool setNumber(const char* name, double value) const;

    // A text option, such as "mode" or "source".
    std::optional<std::string> text(const char* name) const;
    // The texts a text option may take.
    std::vector<std::string> choices(const char* name) const;
    bool setText(const char* name, const std::string& value) const;

private:
    void ask(MessageWriter& request, const std::function<void(MessageReader&)>& read) const;
    MessageWriter about(SaneRequest kind, const char* name) const;

    RemoteDevice device_;
    mutable std::vector<std::uint8_t> answer_;
};

} // namespace quillox::sane_manager
