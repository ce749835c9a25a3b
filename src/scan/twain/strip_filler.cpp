#include "scan/twain/strip_filler.h"

#include "scan/twain/transfer_refusal.h"

#include <algorithm>
#include <cstring>

namespace quillox::twain {
namespace {

StripSamples suitedTo(StripSamples samples, const platform::DeviceIndependentBitmap& bitmap) {
    const int bitsPerPixel = bitmap.bitsPerPixel;
    const int wanted = samples == StripSamples::RedGreenBlue         ? 24
                       : samples == StripSamples::RedGreenBluePadded ? 32
                       : samples == StripSamples::Gray16             ? 8
                                                                     : bitsPerPixel;
    return wanted == bitsPerPixel && bitmap.width > 0 ? samples : StripSamples::AsBitmap;
}

// The bytes that hold that many pixels of that depth, the last one partly filled.
std::uint64_t bytesFor(std::uint64_t pixels, int bitsPerPixel) {
    return (pixels * std::uint64_t(bitsPerPixel) + 7) / 8;
}

// The width comes by value: read through the bitmap, the byte stores could alias it for the
// compiler and make it reload the width on every pixel.
template <std::size_t PixelBytes> void swapRedAndBlue(std::uint8_t* row, std::size_t width) {
    const std::uint8_t* const end = row + PixelBytes * width;
    for (std::uint8_t* pixel = row; pixel != end; pixel += PixelBytes)
        std::swap(pixel[0], pixel[2]);
}

void keepTopBits(const std::uint8_t* samples, std::uint8_t* row, std::size_t width) {
    for (std::size_t x = 0; x < width; ++x) {
        std::uint16_t sample = 0;
        std::memcpy(&sample, samples + 2 * x, sizeof sample);
        row[x] = std::uint8_t(sample >> 8);
    }
}

[[noreturn]] void refuseStrip() {
    refuseTransfer("it sent a strip that does not fit the image.");
}

} // namespace

StripFiller::StripFiller(platform::DeviceIndependentBitmap& bitmap, StripSamples samples,
                         Progress progress)
    : bitmap_(bitmap), stride_(bitmap.stride()), samples_(suitedTo(samples, bitmap)),
      incomingBits_(samples_ == StripSamples::Gray16 ? 16 : bitmap.bitsPerPixel),
      progress_(std::move(progress)) {}

void StripFiller::Place(const TW_IMAGEMEMXFER& strip, const std::uint8_t* bytes) {
    if (strip.BytesWritten == 0)
        return;
    // A bitmap whose pixels do not match its size takes nothing.
    if (bitmap_.width <= 0 || bitmap_.height <= 0 ||
        bitmap_.pixels.size() != stride_ * std::size_t(bitmap_.height))
        return;
    if (strip.Compression != TWCP_NONE)
        refuseTransfer("it sent compressed strips, which Quillox did not ask for.");
    const int bits = bitmap_.bitsPerPixel;
    const std::uint64_t width = std::uint64_t(bitmap_.width);
    const std::uint64_t height = std::uint64_t(bitmap_.height);
    const std::uint64_t columns = strip.Columns;
    const std::uint64_t rows = strip.Rows;
    const std::uint64_t x = strip.XOffset;
    const std::uint64_t y = strip.YOffset;
    const std::uint64_t incomingRow = bytesFor(columns, incomingBits_);
    // Rows smaller than a byte a pixel start on a byte of the bitmap's row, or not at all.
    if (columns == 0 || rows == 0 || x + columns > width || y + rows > height ||
        x * std::uint64_t(bits) % 8 != 0 || strip.BytesPerRow < incomingRow ||
        (rows - 1) * strip.BytesPerRow + incomingRow > strip.BytesWritten)
        refuseStrip();
    const std::size_t into = std::size_t(x * std::uint64_t(bits) / 8);
    for (std::uint64_t row = 0; row < rows; ++row) {
        // The image's top row is the last row in memory.
        std::uint8_t* target =
            bitmap_.pixels.data() + std::size_t(height - 1 - (y + row)) * stride_ + into;
        PlaceRow(bytes + std::size_t(row * strip.BytesPerRow), target, std::size_t(columns));
    }
    if (x + columns == width && y <= std::uint64_t(rowsDone_)) {
        while (std::uint64_t(rowsDone_) < y + rows) {
            ++rowsDone_;
            if (progress_)
                progress_(rowsDone_, bitmap_.height - 1);
        }
    }
}

void StripFiller::PlaceRow(const std::uint8_t* from, std::uint8_t* to, std::size_t columns) const {
    switch (samples_) {
    case StripSamples::AsBitmap:
        std::memcpy(to, from, std::size_t(bytesFor(columns, bitmap_.bitsPerPixel)));
        break;
    case StripSamples::RedGreenBlue:
        std::memcpy(to, from, 3 * columns);
        swapRedAndBlue<3>(to, columns);
        break;
    case StripSamples::RedGreenBluePadded:
        std::memcpy(to, from, 4 * columns);
        swapRedAndBlue<4>(to, columns);
        break;
    case StripSamples::Gray16:
        keepTopBits(from, to, columns);
        break;
    }
}

} // namespace quillox::twain
