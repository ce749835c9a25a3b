/*
 * Carries a device's scan calls to the SANE helper. Each method builds a request headed by its
 * kind and the device number through newRequest, sends it with child_->call and reads the answer
 * in the lambda passed along. start fills the SANE parameters, and read turns the slot numbers in
 * its answer into pointers into the helper's shared page memory after checking their bounds,
 * throwing BadMessage on any answer outside them. cancel expects an answer with nothing in it.
 */
#include "sane_manager/remote_device.h"

#include <cstring>

namespace quillox::sane_manager {

namespace {

// A status as the helper gave it; one SANE does not define is an invalid answer.
SANE_Status statusOf(MessageReader& reader) {
    const std::int32_t status = reader.i32();
    // A status outside SANE's defined range, such as 99, becomes SANE_STATUS_INVAL.
    return status >= SANE_STATUS_GOOD && status <= SANE_STATUS_ACCESS_DENIED ? SANE_Status(status)
                                                                             : SANE_STATUS_INVAL;
}

} // namespace

MessageWriter RemoteDevice::newRequest(SaneRequest kind) const {
    MessageWriter request;
    request.u8(std::uint8_t(kind)).i32(id_);
    return request;
}

SANE_Status RemoteDevice::start(SANE_Parameters& parameters) const {
    MessageWriter request = newRequest(SaneRequest::Start);
    std::vector<std::uint8_t> answer;
    SANE_Status status = SANE_STATUS_GOOD;
    // start waits with slowAnswer where read and cancel use quickAnswer. The fields are read in
    // the order the helper writes them.
    child_->call(request, slowAnswer, answer, [&](MessageReader& reader) {
        status = statusOf(reader);
        // The frame is kept as the driver gave it, a number that may lie outside SANE's list.
        const std::int32_t frame = reader.i32();
        // Copying the bytes instead of casting keeps any number the driver gave as the format.
        std::memcpy(&parameters.format, &frame, sizeof frame);
        parameters.last_frame = reader.i32();
        parameters.bytes_per_line = reader.i32();
        parameters.pixels_per_line = reader.i32();
        parameters.lines = reader.i32();
        parameters.depth = reader.i32();
    });
    return status;
}

SANE_Status RemoteDevice::read(std::size_t max, std::vector<Part>& parts) const {
    MessageWriter request = newRequest(SaneRequest::Read);
    request.i32(std::int32_t(max));
    SANE_Status status = SANE_STATUS_GOOD;
    std::vector<std::uint8_t> answer;
    // The parts are emptied before the call, so a thrown error leaves none from a previous read.
    parts.clear();
    child_->call(request, quickAnswer, answer, [&](MessageReader& reader) {
        status = statusOf(reader);
        const std::int32_t count = reader.i32();
        if (count < 0 || std::size_t(count) > pageSlots)
            throw BadMessage();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t slot = reader.i32();
            const std::int32_t length = reader.i32();
            // Each part stays inside its own slot: the last slot with a length of pageSlotSize
            // ends exactly at the end of the shared memory.
            if (slot < 0 || std::size_t(slot) >= pageSlots || length < 0 ||
                std::size_t(length) > pageSlotSize)
                throw BadMessage();
            parts.push_back(
                {child_->pageMemory() + std::size_t(slot) * pageSlotSize, std::size_t(length)});
        }
    });
    return status;
}

void RemoteDevice::cancel() const {
    MessageWriter request = newRequest(SaneRequest::Cancel);
    std::vector<std::uint8_t> answer;
    // Only the call's own errors matter; the answer carries nothing to read.
    child_->call(request, quickAnswer, answer, [](MessageReader&) {});
}

} // namespace quillox::sane_manager
