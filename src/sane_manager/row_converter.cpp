/*
 * Checks SANE's frame parameters and turns them into a page form, then rebuilds the byte stream
 * into lines and converts each line into a bitmap row. push keeps a partial line in line_ and
 * filled_ across calls, so bytes may arrive split anywhere. Conversion inverts 1-bit lines, copies
 * 8-bit samples and keeps the high byte of 16-bit ones.
 */
#include "sane_manager/row_converter.h"

#include <algorithm>
#include <cstring>

namespace quillox::sane_manager {

using namespace twain;

namespace {

// Far beyond any scanner's line, and small enough that sizes cannot overflow.
constexpr SANE_Int largestWidth = 1 << 20;

// Bits are taken most significant first: sample 9 is bit 6 of byte 1, and a set bit gives 255.
std::uint8_t sampleAt(const std::uint8_t* line, std::size_t index, int depth) {
    switch (depth) {
    case 1:
        return (line[index / 8] >> (7 - index % 8)) & 1 ? 255 : 0;
    case 8:
        return line[index];
    default: {
        std::uint16_t sample;
        std::memcpy(&sample, line + 2 * index, 2); // SANE's 16-bit samples are in host order
        // 16 bits to 8 keeps the high byte: 0xABCD becomes 0xAB.
        return std::uint8_t(sample >> 8);
    }
    }
}

} // namespace

// The format is read as a plain int, so a frame number outside SANE's list is kept rather than
// cast.
int frameOf(const SANE_Parameters& parameters) {
    int frame;
    static_assert(sizeof frame == sizeof parameters.format);
    std::memcpy(&frame, &parameters.format, sizeof frame);
    return frame;
}

std::optional<RowConverter> RowConverter::forParameters(const SANE_Parameters& parameters,
                                                        double resolution) {
    const int depth = parameters.depth;
    const SANE_Int width = parameters.pixels_per_line;
    // A line count of -1 means unknown; 0 is refused.
    if ((depth != 1 && depth != 8 && depth != 16) || width <= 0 || width > largestWidth ||
        parameters.lines < -1 || parameters.lines == 0 || parameters.lines > largestWidth)
        return std::nullopt;
    PageForm form;
    form.width = width;
    form.height = parameters.lines;
    form.resolution = resolution;
    int channels = 1;
    switch (frameOf(parameters)) {
    case SANE_FRAME_RGB:
        channels = 3;
        form.pixelType = TWPT_RGB;
        form.bitsPerPixel = 24;
        break;
    case SANE_FRAME_GRAY:
        form.pixelType = depth == 1 ? TWPT_BW : TWPT_GRAY;
        form.bitsPerPixel = depth == 1 ? 1 : 8;
        break;
    case SANE_FRAME_RED:
    case SANE_FRAME_GREEN:
    // A single red, green or blue frame is taken as an 8-bit gray page.
    case SANE_FRAME_BLUE:
        form.pixelType = TWPT_GRAY;
        form.bitsPerPixel = 8;
        break;
    default:
        return std::nullopt;
    }
    // Bytes one line needs: 1000 RGB pixels at 16 bits take (1000 * 48 + 7) / 8 = 6000; padding up
    // to 16 times that plus 64 is accepted and ignored in conversion.
    const auto needed = (std::size_t(width) * std::size_t(channels * depth) + 7) / 8;
    if (parameters.bytes_per_line <= 0 || std::size_t(parameters.bytes_per_line) < needed ||
        std::size_t(parameters.bytes_per_line) > 16 * needed + 64)
        return std::nullopt;
    return RowConverter(parameters, form, channels);
}

RowConverter::RowConverter(const SANE_Parameters& parameters, const PageForm& form, int channels)
    : form_(form), depth_(parameters.depth), channels_(channels),
      line_(std::size_t(parameters.bytes_per_line)) {}

void RowConverter::push(const std::uint8_t* bytes, std::size_t count,
                        std::vector<std::uint8_t>& rows) {
    const std::size_t stride = form_.stride();
    while (count > 0) {
        // At most what completes the current line is copied at a time.
        const std::size_t taken = std::min(count, line_.size() - filled_);
        std::memcpy(line_.data() + filled_, bytes, taken);
        filled_ += taken;
        bytes += taken;
        count -= taken;
        if (filled_ == line_.size()) {
            // Each completed line appends one zeroed row of the form's stride.
            rows.resize(rows.size() + stride, 0);
            convertLine(rows.data() + rows.size() - stride);
            filled_ = 0;
        }
    }
}

void RowConverter::convertLine(std::uint8_t* row) const {
    const auto width = std::size_t(form_.width);
    if (form_.bitsPerPixel == 1) {
        // SANE's black and white has 1 for black; the bits past the width stay 0.
        const std::size_t bytes = (width + 7) / 8;
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = std::uint8_t(~line_[i]);
        if (width % 8)
            row[bytes - 1] &= std::uint8_t(0xFF << (8 - width % 8));
        return;
    }
    const std::size_t samples = width * std::size_t(channels_);
    if (depth_ == 8) {
        // 8-bit samples are copied in SANE's order, red first for RGB.
        std::memcpy(row, line_.data(), samples);
        return;
    }
    for (std::size_t i = 0; i < samples; ++i)
        row[i] = sampleAt(line_.data(), i, depth_);
}

} // namespace quillox::sane_manager
