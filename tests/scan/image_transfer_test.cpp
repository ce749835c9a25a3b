// Images as they reach the component's owner, by native and memory transfer, and the data of a
// driver that does not add up.
#include "scanner_run.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace quillox::twain;

namespace {

// The scripted source's byte at a row of its top-down image, as the fake computes it.
int sourceByte(int row, int at) {
    // Must match the fake's formula byte for byte. Row 1, byte 2 gives 31 + 14 = 45; the mask
    // wraps larger sums into 0..255, so row 9, byte 0 gives 279 & 255 = 23.
    return (row * 31 + at * 7) & 0xFF;
}

// Pixel x of a colour row takes bytes 3x, 3x+1 and 3x+2 as red, green and blue: x = 1 on row 0
// reads bytes 3, 4 and 5, giving 21, 28 and 35.
QRgb expectedRgb(int x, int y) {
    return qRgb(sourceByte(y, 3 * x), sourceByte(y, 3 * x + 1), sourceByte(y, 3 * x + 2));
}

QRgb expectedGray(int x, int y) {
    return qRgb(sourceByte(y, x), sourceByte(y, x), sourceByte(y, x));
}

// One bit a pixel, the leftmost pixel in the top bit, black at 0.
QRgb expectedBlackOrWhite(int x, int y) {
    // The shift binds before the mask, so this reads bit 7 - x % 8 of byte x / 8: pixel 10 is bit
    // 5 of byte 1, and a set bit is white.
    return sourceByte(y, x / 8) >> (7 - x % 8) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

// Alpha is masked off on both sides, so only colour is compared; the first wrong pixel stops the
// check and names its place.
void expectTheScriptedRgbImage(const QImage& image, int width, int height) {
    ASSERT_EQ(image.size(), QSize(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, expectedRgb(x, y) & 0xFFFFFF)
                << "at " << x << ", " << y;
}

} // namespace

TEST(ImageTransfer, RgbArrivesTheSameByNativeAndByMemoryWhateverTheStrips) {
    // The native case has no strip size; the memory cases cut the same 5 by 4 image into strips of
    // 1, 7, 16 and 64, and every cut must give the same pixels.
    const struct {
        TTwainTransferMode mode;
        long strip;
        long preferred;
    } cases[] = {{ttmNative, 0, 16},
                 {ttmMemory, 1, 16},
                 {ttmMemory, 7, 16},
                 {ttmMemory, 16, 16},
                 {ttmMemory, 64, 4096}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " strip " << c.strip);
        ScannerRun run;
        run.fake.Set("width", 5);
        run.fake.Set("height", 4);
        run.fake.Set("strip", c.strip);
        run.fake.Set("preferred", c.preferred);
        run.component.SetTransferMode(c.mode);
        int progressed = 0;
        // Each progress call's current must equal the running count of calls, and every call must
        // report a total of 3.
        run.component.OnAcquireProgress = [&](TTwainSource&, int, const auto&, int current,
                                              int total) {
            ++progressed;
            EXPECT_EQ(current, progressed);
            EXPECT_EQ(total, 3);
        };
        run.Acquire();
        ASSERT_EQ(run.images.size(), 1) << run.error.toStdString();
        expectTheScriptedRgbImage(run.images[0], 5, 4);
        // Four progress calls are expected by memory, none by native transfer.
        EXPECT_EQ(progressed, c.mode == ttmMemory ? 4 : 0);
    }
}

// Each strip goes where it says: rows of BytesPerRow bytes, padded to 32 bits or not at all or
// more, whole-width bands or tiles, from the top or from the bottom.
TEST(ImageTransfer, MemoryStripsArePlacedAsTheyDescribeThemselves) {
    using Expected = QRgb (*)(int x, int y);
    // rowAlign pads each row to a multiple of that many bytes and rowExtra adds bytes past it: 331
    // colour pixels take 993 bytes, padded to 996 at an alignment of 4. upward 1 sends the bands
    // from the bottom.
    const struct {
        const char* what;
        int pixelType;
        long bits;
        long width;
        long rowAlign;
        long rowExtra;
        long tileWidth; // 0: whole rows
        long upward;
        Expected expected;
    } cases[] = {
        {"colour, rows padded", TWPT_RGB, 24, 331, 4, 0, 0, 0, expectedRgb},
        {"colour, rows unpadded", TWPT_RGB, 24, 331, 1, 0, 0, 0, expectedRgb},
        {"colour, rows over-padded", TWPT_RGB, 24, 331, 4, 12, 0, 0, expectedRgb},
        {"colour, bands from the bottom", TWPT_RGB, 24, 331, 1, 0, 0, 1, expectedRgb},
        {"colour tiles", TWPT_RGB, 24, 331, 1, 3, 100, 0, expectedRgb},
        {"colour tiles from the bottom", TWPT_RGB, 24, 331, 4, 0, 64, 1, expectedRgb},
        {"gray tiles, unpadded", TWPT_GRAY, 8, 13, 1, 0, 5, 0, expectedGray},
        {"16-bit gray, unpadded", TWPT_GRAY, 16, 13, 1, 0, 0, 0,
         [](int x, int y) {
             // Only the byte at 2x+1 of each two-byte sample decides the gray shown.
             const int top = sourceByte(y, 2 * x + 1);
             return qRgb(top, top, top);
         }},
        {"black and white tiles, unpadded", TWPT_BW, 1, 37, 1, 0, 16, 0, expectedBlackOrWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScannerRun run;
        run.fake.Set("pixeltype", c.pixelType);
        run.fake.Set("bits", c.bits);
        run.fake.Set("width", c.width);
        run.fake.Set("height", 7);
        run.fake.Set("row_align", c.rowAlign);
        run.fake.Set("row_extra", c.rowExtra);
        // Without a tile width the fake is left to send whole-width rows.
        if (c.tileWidth > 0)
            run.fake.Set("tile_width", c.tileWidth);
        run.fake.Set("upward", c.upward);
        run.fake.Set("strip", 2500);
        run.fake.Set("preferred", 4096);
        run.component.SetTransferMode(ttmMemory);
        run.Acquire();
        ASSERT_EQ(run.images.size(), 1) << run.error.toStdString();
        const QImage& image = run.images[0];
        ASSERT_EQ(image.size(), QSize(int(c.width), 7));
        // Wrong pixels are counted rather than asserted one by one, so a misplaced strip reports
        // how many pixels it spoils instead of stopping at the first.
        int wrong = 0;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < c.width; ++x)
                wrong += (image.pixel(x, y) & 0xFFFFFF) != (c.expected(x, y) & 0xFFFFFF);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageTransfer, MemoryTransfersTakeTheirColoursAndResolutionFromTheSource) {
    const struct {
        int pixelType;
        long flavor;
        long units;
        long resolution;
        QList<QRgb> table; // the first entries
        // 300 per inch is 300 / 0.0254 = 11811 pels a metre; units 1 is centimetres, so 118 gives
        // 11800. Units 5 and -1 give 0. Flavor 1 puts white first in the black-and-white table,
        // flavor -1 black.
        int pelsPerMeter;
    } cases[] = {
        {TWPT_BW, 1, 0, 300, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, 11811},
        {TWPT_BW, -1, 1, 118, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 11800},
        {TWPT_GRAY, 0, 5, 300, {qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2)}, 0},
        {TWPT_PALETTE, 0, -1, 300, {qRgb(0, 0, 0), qRgb(1, 2, 3), qRgb(2, 4, 6)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel type " << c.pixelType);
        ScannerRun run;
        run.fake.Set("pixeltype", c.pixelType);
        run.fake.Set("flavor", c.flavor);
        run.fake.Set("units", c.units);
        run.fake.Set("resolution", c.resolution);
        quillox::platform::DeviceIndependentBitmap kept;
        run.component.OnTwainAcquire = [&](TTwainComponent&, int, const auto& image, bool&) {
            kept = image;
        };
        run.Acquire();
        ASSERT_FALSE(kept.pixels.empty()) << run.error.toStdString();
        for (int i = 0; i < c.table.size(); ++i)
            EXPECT_EQ(kept.colorTable.at(std::size_t(i)), c.table[i]) << "entry " << i;
        // A palette source's table must hold exactly 16 entries; the other cases check only their
        // first entries.
        if (c.pixelType == TWPT_PALETTE) {
            EXPECT_EQ(kept.colorTable.size(), 16u);
        }
        EXPECT_EQ(kept.xPelsPerMeter, c.pelsPerMeter);
        // The image's top row is the last row in memory.
        const std::size_t last = kept.stride() * std::size_t(kept.height - 1);
        EXPECT_EQ(kept.pixels[last], sourceByte(0, 0));
    }
}

TEST(ImageTransfer, ANativeTiffPageArrivesAsTheSourceEncodedIt) {
    using Expected = QRgb (*)(int x, int y);
    const struct {
        const char* what;
        int pixelType;
        long byteOrder; // 1 little-endian, 2 big-endian
        int bitsPerPixel;
        Expected expected;
    } cases[] = {
        {"black and white", TWPT_BW, 1, 1, expectedBlackOrWhite},
        {"gray", TWPT_GRAY, 1, 8, expectedGray},
        {"colour", TWPT_RGB, 1, 24, expectedRgb},
        {"big-endian black and white", TWPT_BW, 2, 1, expectedBlackOrWhite},
        {"big-endian gray", TWPT_GRAY, 2, 8, expectedGray},
        {"big-endian colour", TWPT_RGB, 2, 24, expectedRgb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScannerRun run;
        run.fake.Set("native_tiff", c.byteOrder);
        run.fake.Set("pixeltype", c.pixelType);
        run.fake.Set("width", 11);
        run.fake.Set("height", 4);
        run.fake.Set("resolution", 300);
        run.component.SetTransferMode(ttmNative);
        quillox::platform::DeviceIndependentBitmap kept;
        run.component.OnTwainAcquire = [&](TTwainComponent&, int, const auto& image, bool&) {
            kept = image;
        };
        run.Acquire();
        ASSERT_FALSE(kept.pixels.empty()) << run.error.toStdString();
        EXPECT_EQ(kept.bitsPerPixel, c.bitsPerPixel);
        // The TIFF's 300 dpi must come through as 11811 pels a metre on both axes.
        EXPECT_EQ(kept.xPelsPerMeter, 11811);
        EXPECT_EQ(kept.yPelsPerMeter, 11811);
        const QImage image = kept.toImage();
        ASSERT_EQ(image.size(), QSize(11, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, c.expected(x, y) & 0xFFFFFF)
                    << "at " << x << ", " << y;
    }
}

// Two pages are scripted, so an empty image list shows the transfer stopped at the broken first
// page instead of going on; the RESET call shows the source was told to end.
TEST(ImageTransfer, ANativeTiffThatDoesNotDecodeStopsTheTransferWithAMessage) {
    ScannerRun run;
    run.fake.Set("pages", 2);
    run.fake.Set("native_tiff", 1);
    run.fake.Set("native_tiff_broken", 1);
    run.component.SetTransferMode(ttmNative);
    run.Acquire();
    EXPECT_TRUE(run.images.isEmpty());
    EXPECT_EQ(run.error,
              "The scanner's transfer was stopped: its page could not be read as a TIFF image.");
    EXPECT_TRUE(run.fake.Calls().contains("source RESET"));
}

TEST(ImageTransfer, MemoryTransfersTakeTheDepthsOfAPackedBitmap) {
    // The colour of a pixel of a row, from the fake's bytes at the pixel's first byte.
    using Expected = QRgb (*)(int row, int at);
    const struct {
        const char* what;
        int pixelType;
        int bits;
        int bytesAPixel;
        Expected expected;
    } cases[] = {
        {"16-bit gray in the machine's order, its top 8 bits kept", TWPT_GRAY, 16, 2,
         [](int row, int at) {
             // memcpy reads the two bytes in the host's order and the shift keeps the top eight
             // bits; on a little-endian host row 0 at 0 gives bytes 0 and 7, sample 0x0700, gray
             // 7.
             const std::uint8_t bytes[] = {std::uint8_t(sourceByte(row, at)),
                                           std::uint8_t(sourceByte(row, at + 1))};
             std::uint16_t sample = 0;
             std::memcpy(&sample, bytes, sizeof sample);
             return qRgb(sample >> 8, sample >> 8, sample >> 8);
         }},
        {"32-bit red, green, blue and padding", TWPT_RGB, 32, 4,
         [](int row, int at) {
             return qRgb(sourceByte(row, at), sourceByte(row, at + 1), sourceByte(row, at + 2));
         }},
        {"16-bit 5-5-5 colour, little-end first", TWPT_RGB, 16, 2,
         [](int row, int at) {
             // The low byte comes first; red is bits 10 to 14, green 5 to 9, blue 0 to 4. Row 0 at
             // 0 packs 1792, giving red 1, green 24, blue 0. widen repeats the top bits below, so
             // 31 becomes 255 and 24 becomes 198.
             const int packed = sourceByte(row, at) | sourceByte(row, at + 1) << 8;
             const auto widen = [](int five) { return five << 3 | five >> 2; };
             return qRgb(widen(packed >> 10 & 31), widen(packed >> 5 & 31), widen(packed & 31));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScannerRun run;
        run.fake.Set("width", 5);
        run.fake.Set("height", 4);
        run.fake.Set("pixeltype", c.pixelType);
        run.fake.Set("bits", c.bits);
        run.component.SetTransferMode(ttmMemory);
        run.Acquire();
        ASSERT_EQ(run.images.size(), 1) << run.error.toStdString();
        const QImage& image = run.images[0];
        ASSERT_EQ(image.size(), QSize(5, 4));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, c.expected(y, c.bytesAPixel * x) & 0xFFFFFF)
                    << "at " << x << ", " << y;
    }
}

TEST(ImageTransfer, AMemoryTransferOfADepthThatCannotBeShownNamesTheDepth) {
    // Each refused depth must be named in the message, and no image may reach the owner.
    for (const int bits : {2, 48, 64}) {
        ScannerRun run;
        run.fake.Set("bits", bits);
        run.component.SetTransferMode(ttmMemory);
        run.Acquire();
        EXPECT_TRUE(run.images.isEmpty());
        EXPECT_EQ(run.error, QString("The scanner's transfer was stopped: it reported %1 bits a "
                                     "pixel, a depth that Quillox cannot show.")
                                 .arg(bits));
    }
}

// Each case spoils one value the fake reports; two pages are scripted so that the first failure
// must also keep the second page from arriving.
TEST(ImageTransfer, DriverDataThatDoesNotAddUpStopsTheTransferWithAMessage) {
    const struct {
        const char* what;
        TTwainTransferMode mode;
        const char* key;
        long value;
    } cases[] = {
        {"native rows beyond the block", ttmNative, "native_extra_rows", 1000},
        {"native unknown header", ttmNative, "native_header", 20},
        {"no preferred buffer size", ttmMemory, "preferred", 0},
        {"more bytes than the buffer", ttmMemory, "overwrite", 100},
        {"unknown bits a pixel", ttmMemory, "bits", 13},
        {"a page too large", ttmMemory, "width", 2000000000},
        {"a strip past the right edge", ttmMemory, "shift_x", 1},
        {"rows shorter than their pixels", ttmMemory, "row_extra", -2},
        {"fewer bytes than its rows", ttmMemory, "overwrite", -2},
        {"a compressed strip", ttmMemory, "compression", TWCP_PACKBITS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScannerRun run;
        run.fake.Set("pages", 2);
        run.fake.Set(c.key, c.value);
        run.component.SetTransferMode(c.mode);
        run.Acquire();
        EXPECT_TRUE(run.images.isEmpty());
        // Only the message's start is fixed, since each case words its own reason.
        EXPECT_TRUE(run.error.startsWith("The scanner")) << run.error.toStdString();
        TTwainSource* source = run.component.SourceAt(0);
        // After the failure the source must be disabled and reset, not left enabled waiting for
        // more pages.
        EXPECT_FALSE(source->Enabled());
        EXPECT_TRUE(run.fake.Calls().contains("source RESET"));
    }
}
