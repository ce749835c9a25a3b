/*
 * Reads and sets one device's options by sending one request per call to the SANE helper that
 * holds it, through the device's child. about() starts each request with its kind, the device's
 * handle and the option's name, and ask() sends it with quickAnswer patience and hands the answer
 * to a small reader lambda. answer_ is reused across calls, hence mutable; each lambda takes out
 * what it needs while the call runs.
 */
#include "sane_manager/sane_options.h"

namespace quillox::sane_manager {

MessageWriter SaneOptions::about(SaneRequest kind, const char* name) const {
    // The device's request already holds its kind and handle; the server reads the option name
    // after the handle.
    MessageWriter request = device_.newRequest(kind);
    request.text(name);
    return request;
}

void SaneOptions::ask(MessageWriter& request,
                      const std::function<void(MessageReader&)>& read) const {
    // Every option call gets quickAnswer; a helper silent past it is ended and NotAnswering
    // reaches the caller.
    device_.child()->call(request, quickAnswer, answer_, read);
}

bool SaneOptions::has(const char* name) const {
    MessageWriter request = about(SaneRequest::Has, name);
    bool yes = false;
    ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

std::optional<double> SaneOptions::number(const char* name) const {
    MessageWriter request = about(SaneRequest::Number, name);
    std::optional<double> value;
    ask(request, [&](MessageReader& answer) {
        // The server always writes a number after the flag, 0 for a missing option, so it is read
        // and then dropped.
        const bool known = answer.u8() != 0;
        const double number = answer.number();
        if (known)
            value = number;
    });
    return value;
}

std::vector<double> SaneOptions::numberChoices(const char* name) const {
    MessageWriter request = about(SaneRequest::NumberChoices, name);
    std::vector<double> values;
    ask(request, [&](MessageReader& answer) { values = answer.numbers(); });
    return values;
}

std::optional<NumberRange> SaneOptions::range(const char* name) const {
    MessageWriter request = about(SaneRequest::Range, name);
    std::optional<NumberRange> range;
    ask(request, [&](MessageReader& answer) {
        // Unlike number(), a missing range has no numbers after the flag.
        if (answer.u8() == 0)
            return;
        // Read in the order the server writes them: minimum, maximum, step.
        NumberRange limits{};
        limits.minimum = answer.number();
        limits.maximum = answer.number();
        limits.step = answer.number();
        range = limits;
    });
    return range;
}

bool SaneOptions::inMillimetres(const char* name) const {
    MessageWriter request = about(SaneRequest::InMillimetres, name);
    bool yes = false;
    ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

bool SaneOptions::setNumber(const char* name, double value) const {
    MessageWriter request = about(SaneRequest::SetNumber, name);
    // The value follows the name, the order the helper reads them in.
    request.number(value);
    bool yes = false;
    // True only when the helper reports the device took the value.
    ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

std::optional<std::string> SaneOptions::text(const char* name) const {
    MessageWriter request = about(SaneRequest::Text, name);
    std::optional<std::string> value;
    ask(request, [&](MessageReader& answer) {
        // The text is always present, empty when the option is missing; only the flag tells a
        // missing option from an empty text.
        const bool known = answer.u8() != 0;
        std::string text = answer.text();
        if (known)
            value = std::move(text);
    });
    return value;
}

std::vector<std::string> SaneOptions::choices(const char* name) const {
    MessageWriter request = about(SaneRequest::Choices, name);
    std::vector<std::string> values;
    ask(request, [&](MessageReader& answer) { values = answer.texts(); });
    return values;
}

bool SaneOptions::setText(const char* name, const std::string& value) const {
    MessageWriter request = about(SaneRequest::SetText, name);
    // Sent after the name, as in setNumber.
    request.text(value);
    bool yes = false;
    ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

} // namespace quillox::sane_manager
