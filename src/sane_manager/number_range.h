#pragma once

namespace quillox::sane_manager {

// The limits of a number option that takes any value in a range.
struct NumberRange {
    double minimum;
    double maximum;
    double step; // 0 when any value between is taken
};

} // namespace quillox::sane_manager
