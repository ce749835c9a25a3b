// libFuzzer target: the filler that places a memory transfer's strips into a bitmap. The input
// picks the bitmap's form and then each strip's description and bytes; nothing may be written
// outside the bitmap's pixels, and a strip that does not fit is refused with a message.
#include "platform/user_error.h"
#include "scan/twain/strip_filler.h"

#include <cstdint>

namespace {

std::uint32_t twoBytes(const std::uint8_t* at) {
    return std::uint32_t(at[0] | at[1] << 8);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    using quillox::twain::StripSamples;
    static const int bitCounts[] = {1, 4, 8, 16, 24, 32};
    static const StripSamples samples[] = {StripSamples::AsBitmap, StripSamples::RedGreenBlue,
                                           StripSamples::RedGreenBluePadded, StripSamples::Gray16};
    quillox::platform::DeviceIndependentBitmap bitmap;
    bitmap.width = 1 + (data[0] | (data[1] & 0x01) << 8);
    bitmap.height = 1 + data[2] % 64;
    bitmap.bitsPerPixel = bitCounts[data[3] % 6];
    bitmap.pixels.assign(bitmap.stride() * std::size_t(bitmap.height), 0);
    int lastRow = 0;
    quillox::twain::StripFiller filler(bitmap, samples[data[3] >> 6],
                                       [&lastRow](int current, int) { lastRow = current; });
    // Each strip: columns, rows, XOffset, YOffset, BytesPerRow and BytesWritten in two bytes
    // each, then its bytes; BytesWritten never exceeds what follows, as the buffer bounds it.
    constexpr std::size_t header = 12;
    std::size_t at = 4;
    try {
        while (at + header <= size) {
            quillox::twain::TW_IMAGEMEMXFER strip{};
            strip.Columns = twoBytes(data + at);
            strip.Rows = twoBytes(data + at + 2);
            strip.XOffset = twoBytes(data + at + 4);
            strip.YOffset = twoBytes(data + at + 6);
            strip.BytesPerRow = twoBytes(data + at + 8);
            strip.BytesWritten = std::min<std::uint32_t>(twoBytes(data + at + 10),
                                                         std::uint32_t(size - at - header));
            filler.Place(strip, data + at + header);
            at += header + strip.BytesWritten;
        }
    } catch (const quillox::platform::UserError&) {
    }
    return lastRow <= bitmap.height ? 0 : 1;
}
