#pragma once

#include "platform/device_independent_bitmap.h"
#include "scan/twain/twain_protocol.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace quillox::twain {

// What a memory transfer's rows hold, and so what a placed row needs to become a row of the
// bitmap.
enum class StripSamples {
    AsBitmap,           // the bitmap's own form: nothing to change
    RedGreenBlue,       // 24-bit red, green, blue: red and blue swapped
    RedGreenBluePadded, // 32-bit red, green, blue and a padding byte: red and blue swapped
    Gray16,             // 16-bit gray in the machine's byte order: the top 8 bits kept
};

// Places a memory transfer's strips into a bottom-up bitmap where each strip says it goes:
// Rows rows of BytesPerRow bytes in the buffer, each holding Columns pixels, put at XOffset
// and YOffset of the image counted from its top-left corner. Rows may be padded or not, and
// strips may be narrower than the image (tiles). 16-bit gray comes in twice as many bytes as
// the 8-bit bitmap takes. Samples that do not suit the bitmap's depth are placed as they come.
// The progress function learns the rows done and the height minus 1 after each row that
// strips have filled up to the image's right edge.
class StripFiller {
public:
    using Progress = std::function<void(int current, int total)>;

    StripFiller(platform::DeviceIndependentBitmap& bitmap, StripSamples samples, Progress progress);

    // The strip's bytes are its BytesWritten bytes at bytes. A strip that does not fit the
    // image, or whose rows do not fit its bytes, stops the transfer with a message.
    void Place(const TW_IMAGEMEMXFER& strip, const std::uint8_t* bytes);

private:
    void PlaceRow(const std::uint8_t* from, std::uint8_t* to, std::size_t columns) const;

    platform::DeviceIndependentBitmap& bitmap_;
    std::size_t stride_;
    StripSamples samples_;
    int incomingBits_;
    Progress progress_;
    // Rows from the top that strips have filled up to the right edge.
    int rowsDone_ = 0;
};

} // namespace quillox::twain
