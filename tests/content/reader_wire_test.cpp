/*
 * Tests reader_wire parsing on messages built by its own framing functions, with the four leading
 * bytes of framing stripped so that readAnswer and readRequest see only the body. Well-formed
 * image, failure and request messages must read back with their values, and answers whose parts
 * disagree must throw BadMessage.
 */
#include "platform/reader_wire.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace quillox::platform;

namespace {

std::vector<std::uint8_t> body(std::vector<std::uint8_t> framed) {
    // Drops the first four bytes, which the framed functions put before the body.
    framed.erase(framed.begin(), framed.begin() + 4);
    return framed;
}

std::vector<std::uint8_t> imageBody(std::uint32_t width, std::uint32_t height,
                                    std::uint32_t pageCount, std::size_t pixelBytes) {
    auto bytes = body(reader_wire::framedImageHeader(9, width, height, pageCount));
    // Appends pixelBytes bytes of 0x80 after the header, so the tests choose whether the pixel
    // data is short, exact or over.
    bytes.resize(bytes.size() + pixelBytes, 0x80);
    return bytes;
}

TEST(ReaderWire, readsWellFormedAnswersAndRequests) {
    // 3 × 2 pixels at four bytes each make 24 bytes, and the image header body is 25 bytes, so 49
    // is the whole body.
    const auto image = reader_wire::readAnswer(imageBody(3, 2, 7, 24).data(), 24 + 25);
    EXPECT_EQ(image.jobId, 9u);
    const auto& pixels = std::get<reader_wire::ImageAnswer>(image.result);
    EXPECT_EQ(pixels.width, 3u);
    EXPECT_EQ(pixels.height, 2u);
    EXPECT_EQ(pixels.pageCount, 7u);
    EXPECT_EQ(pixels.pixels.size(), 24u);

    const auto failure = body(reader_wire::framedFailure(4, "the PDF is damaged"));
    EXPECT_EQ(std::get<std::string>(reader_wire::readAnswer(failure.data(), failure.size()).result),
              "the PDF is damaged");

    const auto request =
        body(reader_wire::framedRequest({5, reader_wire::JobKind::Preview, 256, 2}));
    const auto read = reader_wire::readRequest(request.data(), request.size());
    EXPECT_EQ(read.jobId, 5u);
    EXPECT_EQ(read.wantedSize, 256u);
    EXPECT_EQ(read.pageIndex, 2u);
}

TEST(ReaderWire, refusesAnswersThatDoNotHoldTogether) {
    auto wrongFormat = imageBody(1, 1, 1, 4);
    // Offset 17 lies past an 8-byte job ID, a kind byte and two 4-byte fields, the byte set to 2
    // here; the answer must then be refused.
    wrongFormat[8 + 1 + 4 + 4] = 2;
    auto unknownKind = body(reader_wire::framedFailure(1, "x"));
    // Byte 8, right after the job ID, is the answer's kind; 3 is a kind readAnswer must not
    // accept.
    unknownKind[8] = 3;
    const std::vector<std::uint8_t> cases[] = {
        {},                                      // nothing at all
        {1, 2, 3},                               // shorter than a job ID
        body(reader_wire::framedFailure(1, "")), // a failure without its reason
        unknownKind,
        imageBody(0, 1, 1, 0),
        imageBody(4097, 1, 1, 4097 * 4),
        imageBody(1, 1, 0, 4),         // no pages
        imageBody(1, 1, 2'000'000, 4), // more pages than any document
        imageBody(2, 2, 1, 15),        // a byte short
        imageBody(2, 2, 1, 17),        // a byte over
        wrongFormat,
    };
    for (const auto& bytes : cases)
        EXPECT_THROW(reader_wire::readAnswer(bytes.data(), bytes.size()), reader_wire::BadMessage)
            << "an answer of " << bytes.size() << " bytes";
}

} // namespace
