/*
 * Reads and sets a SANE handle's options by name, in this process. Each lookup goes through find,
 * which walks the descriptors anew, so an option that became inactive after another option was set
 * counts as missing on the next call. findNumber narrows a match to a single-word integer or
 * fixed-point option. Values pass between SANE words and doubles through fromWord on reading and
 * SANE_FIX or rounding on setting. Every setter reports only whether SANE accepted the value, not
 * whether the device adjusted it.
 */
#include "sane_manager/device_options.h"

#include <cmath>
#include <cstring>

namespace quillox::sane_manager {
namespace {

// SANE_UNFIX divides by 65536, so the fixed word 98304 reads as 1.5; integer words convert
// directly.
double fromWord(const SANE_Option_Descriptor& option, SANE_Word word) {
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

} // namespace

int DeviceOptions::find(const char* name) const {
    // Descriptors start at 1 because SANE's option 0 holds the option count; a null descriptor
    // marks the end. The first active option with the name wins.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, i);
        if (!option)
            return -1;
        // Group and other unnamed descriptors have a null name.
        if (option->name && std::strcmp(option->name, name) == 0 &&
            SANE_OPTION_IS_ACTIVE(option->cap))
            return i;
    }
}

int DeviceOptions::findNumber(const char* name) const {
    const int index = find(name);
    if (index < 0)
        return -1;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    // The size check turns away arrays such as a table of words, since only one word is read or
    // written.
    if ((option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) ||
        option->size != SANE_Int(sizeof(SANE_Word)))
        return -1;
    return index;
}

std::optional<double> DeviceOptions::number(const char* name) const {
    const int index = findNumber(name);
    if (index < 0)
        return std::nullopt;
    SANE_Word value = 0;
    // The info pointer is null, so SANE's report of what else changed is not read.
    if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, &value, nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    return fromWord(*sane_get_option_descriptor(handle_, index), value);
}

std::vector<double> DeviceOptions::numberChoices(const char* name) const {
    std::vector<double> choices;
    const int index = findNumber(name);
    if (index < 0)
        return choices;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && option->constraint.word_list) {
        // The list's first word is its length.
        const SANE_Word* list = option->constraint.word_list;
        // A list {3, 75, 150, 300} gives the choices 75, 150 and 300.
        for (SANE_Word i = 1; i <= list[0]; ++i)
            choices.push_back(fromWord(*option, list[i]));
    }
    return choices;
}

std::optional<NumberRange> DeviceOptions::range(const char* name) const {
    const int index = findNumber(name);
    if (index < 0)
        return std::nullopt;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    if (option->constraint_type != SANE_CONSTRAINT_RANGE || !option->constraint.range)
        return std::nullopt;
    const SANE_Range& range = *option->constraint.range;
    return NumberRange{fromWord(*option, range.min), fromWord(*option, range.max),
                       fromWord(*option, range.quant)};
}

bool DeviceOptions::inMillimetres(const char* name) const {
    const int index = findNumber(name);
    // A missing option also gives false.
    return index >= 0 && sane_get_option_descriptor(handle_, index)->unit == SANE_UNIT_MM;
}

bool DeviceOptions::setNumber(const char* name, double value) const {
    const int index = findNumber(name);
    if (index < 0)
        return false;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    // An option the device will not let software set fails here without calling SANE.
    if (!SANE_OPTION_IS_SETTABLE(option->cap))
        return false;
    SANE_Word word =
        option->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, &word, nullptr) ==
           SANE_STATUS_GOOD;
}

std::optional<std::string> DeviceOptions::text(const char* name) const {
    const int index = find(name);
    if (index < 0)
        return std::nullopt;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    if (option->type != SANE_TYPE_STRING || option->size <= 0)
        return std::nullopt;
    // The extra zero byte keeps the text terminated even when the driver fills all of the option's
    // size.
    std::vector<char> value(std::size_t(option->size) + 1, '\0');
    if (sane_control_option(handle_, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
        SANE_STATUS_GOOD)
        return std::nullopt;
    return std::string(value.data());
}

std::vector<std::string> DeviceOptions::choices(const char* name) const {
    std::vector<std::string> choices;
    const int index = find(name);
    if (index < 0)
        return choices;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    if (option->constraint_type == SANE_CONSTRAINT_STRING_LIST && option->constraint.string_list) {
        // The string list ends at a null pointer.
        for (const SANE_String_Const* choice = option->constraint.string_list; *choice; ++choice)
            choices.emplace_back(*choice);
    }
    return choices;
}

bool DeviceOptions::setText(const char* name, const std::string& value) const {
    const int index = find(name);
    if (index < 0)
        return false;
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle_, index);
    if (option->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(option->cap) ||
        option->size <= 0)
        return false;
    // SANE reads the option's whole declared size.
    std::vector<char> text(std::size_t(option->size), '\0');
    // At most size - 1 bytes are copied so that the last stays 0; with a size of 8, "Flatbed ADF"
    // is sent as "Flatbed".
    std::memcpy(text.data(), value.data(), std::min(value.size(), text.size() - 1));
    return sane_control_option(handle_, index, SANE_ACTION_SET_VALUE, text.data(), nullptr) ==
           SANE_STATUS_GOOD;
}

} // namespace quillox::sane_manager
