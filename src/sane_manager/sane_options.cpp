#include "sane_manager/sane_options.h"

namespace quillox::sane_manager {

MessageWriter SaneOptions::About(SaneRequest kind, const char* name) const {
    MessageWriter request = device_.Request(kind);
    request.text(name);
    return request;
}

void SaneOptions::Ask(MessageWriter& request,
                      const std::function<void(MessageReader&)>& read) const {
    device_.Child()->Call(request, quickAnswer, answer_, read);
}

bool SaneOptions::has(const char* name) const {
    MessageWriter request = About(SaneRequest::Has, name);
    bool yes = false;
    Ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

std::optional<double> SaneOptions::number(const char* name) const {
    MessageWriter request = About(SaneRequest::Number, name);
    std::optional<double> value;
    Ask(request, [&](MessageReader& answer) {
        const bool known = answer.u8() != 0;
        const double number = answer.number();
        if (known)
            value = number;
    });
    return value;
}

std::vector<double> SaneOptions::numberChoices(const char* name) const {
    MessageWriter request = About(SaneRequest::NumberChoices, name);
    std::vector<double> values;
    Ask(request, [&](MessageReader& answer) { values = answer.numbers(); });
    return values;
}

std::optional<NumberRange> SaneOptions::range(const char* name) const {
    MessageWriter request = About(SaneRequest::Range, name);
    std::optional<NumberRange> range;
    Ask(request, [&](MessageReader& answer) {
        if (answer.u8() == 0)
            return;
        NumberRange limits{};
        limits.minimum = answer.number();
        limits.maximum = answer.number();
        limits.step = answer.number();
        range = limits;
    });
    return range;
}

bool SaneOptions::inMillimetres(const char* name) const {
    MessageWriter request = About(SaneRequest::InMillimetres, name);
    bool yes = false;
    Ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

bool SaneOptions::setNumber(const char* name, double value) const {
    MessageWriter request = About(SaneRequest::SetNumber, name);
    request.number(value);
    bool yes = false;
    Ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

std::optional<std::string> SaneOptions::text(const char* name) const {
    MessageWriter request = About(SaneRequest::Text, name);
    std::optional<std::string> value;
    Ask(request, [&](MessageReader& answer) {
        const bool known = answer.u8() != 0;
        std::string text = answer.text();
        if (known)
            value = std::move(text);
    });
    return value;
}

std::vector<std::string> SaneOptions::choices(const char* name) const {
    MessageWriter request = About(SaneRequest::Choices, name);
    std::vector<std::string> values;
    Ask(request, [&](MessageReader& answer) { values = answer.texts(); });
    return values;
}

bool SaneOptions::setText(const char* name, const std::string& value) const {
    MessageWriter request = About(SaneRequest::SetText, name);
    request.text(value);
    bool yes = false;
    Ask(request, [&](MessageReader& answer) { yes = answer.u8() != 0; });
    return yes;
}

} // namespace quillox::sane_manager
