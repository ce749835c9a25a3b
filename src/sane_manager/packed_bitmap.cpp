/*
 * Lays out a page as a device-independent bitmap in one calloc block: the 40-byte header, a gray
 * colour table for 1- and 8-bit pages, then the zeroed pixel area. place copies incoming rows into
 * it bottom-up, turning RGB into BGR for 24-bit pages. release hands the block over, and the
 * destructor frees whatever is still held. When the page is too large or calloc fails, block_
 * stays null and place does nothing.
 */
#include "sane_manager/packed_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quillox::sane_manager {
namespace {

#pragma pack(push, 2)
// The Windows bitmap info header, packed to 2 so that it is exactly 40 bytes, as the assertion
// below checks.
struct BitmapInfoHeader {
    std::uint32_t size;
    std::int32_t width;
    std::int32_t height;
    std::uint16_t planes;
    std::uint16_t bitCount;
    std::uint32_t compression;
    std::uint32_t sizeImage;
    std::int32_t xPelsPerMeter;
    std::int32_t yPelsPerMeter;
    std::uint32_t colorsUsed;
    std::uint32_t colorsImportant;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);

// A picture the application cannot take in one block anyway.
constexpr std::uint64_t largestPixelBytes = std::uint64_t(1) << 31;

// RGB to the bitmap's BGR. Indexed through pointers that cannot overlap, the compiler does
// several pixels at a time, which a page of millions of pixels notices.
void swapRedAndBlue(const std::uint8_t* __restrict from, std::uint8_t* __restrict into,
                    std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        into[3 * i] = from[3 * i + 2];
        into[3 * i + 1] = from[3 * i + 1];
        into[3 * i + 2] = from[3 * i];
    }
}

} // namespace

PackedBitmap::PackedBitmap(const PageForm& form) : form_(form) {
    const std::size_t stride = form.stride();
    const auto height = std::size_t(std::max(form.height, 0));
    // The product is taken in 64 bits, so an oversized page leaves no block instead of wrapping.
    if (std::uint64_t(stride) * height > largestPixelBytes)
        return;
    // A 24-bit page has no table; otherwise 2 to the bit count entries, 2 for 1 bit and 256 for 8,
    // of 4 bytes each in blue, green, red, reserved order.
    const std::size_t colours = form.bitsPerPixel == 24 ? 0 : std::size_t(1) << form.bitsPerPixel;
    const std::size_t tableBytes = 4 * colours;
    const std::size_t pixelBytes = stride * height;
    block_ = static_cast<std::uint8_t*>(
        std::calloc(1, sizeof(BitmapInfoHeader) + tableBytes + pixelBytes));
    if (!block_)
        return;
    // Dots per inch to pixels per metre: 300 dpi gives 300 / 0.0254 = 11811.
    const auto pelsPerMeter = std::int32_t(std::lround(form.resolution / 0.0254));
    // A positive height means the rows are stored bottom-up; compression 0 is uncompressed.
    const BitmapInfoHeader header{sizeof(BitmapInfoHeader),
                                  form.width,
                                  form.height,
                                  1,
                                  std::uint16_t(form.bitsPerPixel),
                                  0,
                                  std::uint32_t(pixelBytes),
                                  pelsPerMeter,
                                  pelsPerMeter,
                                  std::uint32_t(colours),
                                  0};
    std::memcpy(block_, &header, sizeof header);
    std::uint8_t* table = block_ + sizeof header;
    for (std::size_t i = 0; i < colours; ++i) {
        // Gray levels evenly spread: black and white for 1 bit, 256 grays for 8.
        const auto level = std::uint8_t(i * 255 / (colours - 1));
        table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = level;
    }
    pixels_ = table + tableBytes;
}

PackedBitmap::~PackedBitmap() {
    std::free(block_);
}

void PackedBitmap::place(std::size_t firstRow, const std::uint8_t* rows, std::size_t bytes) {
    if (!block_)
        return;
    const std::size_t stride = form_.stride();
    const auto height = std::size_t(form_.height);
    // Any trailing partial row in the bytes is dropped, so callers pass whole rows.
    const std::size_t count = bytes / stride;
    for (std::size_t i = 0; i < count && firstRow + i < height; ++i) {
        // Rows are mirrored: with a height of 100, page row 0 lands at stored row 99.
        std::uint8_t* into = pixels_ + (height - 1 - firstRow - i) * stride;
        const std::uint8_t* from = rows + i * stride;
        if (form_.bitsPerPixel != 24) {
            std::memcpy(into, from, stride);
            continue;
        }
        swapRedAndBlue(from, into, std::size_t(form_.width));
    }
}

void* PackedBitmap::release() {
    void* block = block_;
    // Clearing the pointer leaves the destructor's free a null pointer, which does nothing.
    block_ = nullptr;
    return block;
}

} // namespace quillox::sane_manager
