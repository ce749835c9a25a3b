/*
 * Runs inside the helper and turns each request from the manager into SANE calls. answer() reads
 * the request's kind and handles session and device requests itself, passing option requests to
 * answerOption, which works through DeviceOptions. Open devices live in handles_ under ids given
 * out in order; reading_ holds a read-ahead for each device that is scanning, and lent_ records
 * which page-memory slots its last Read handed out. Those slots are released on the next Read and
 * on Start, Cancel and Close.
 */
#include "sane_manager/sane_server.h"

#include "sane_manager/device_options.h"

#include <algorithm>

namespace quillox::sane_manager {

namespace {

std::string text(const char* value) {
    // SANE may leave a field null; it becomes an empty text so the four-per-device layout holds.
    return value ? std::string(value) : std::string();
}

void answerDevices(MessageWriter& answer) {
    std::vector<std::string> fields;
    const SANE_Device** list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    if (sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list) {
        // SANE ends its list with a null entry.
        for (const SANE_Device** device = list; *device; ++device)
            for (const char* field :
                 {(*device)->name, (*device)->vendor, (*device)->model, (*device)->type})
                fields.push_back(text(field));
    }
    answer.texts(fields);
}

} // namespace

void SaneServer::start(std::int32_t id, MessageWriter& answer) {
    // A frame before has been read to its end.
    reading_.erase(id);
    returnSlots(id);
    // at() throws for an unknown id; answer() reaches here only after known() checked it.
    const SANE_Handle handle = handles_.at(id);
    SANE_Status status = sane_start(handle);
    SANE_Parameters parameters{};
    // Parameters are asked only after a good start; otherwise they stay zeroed and go out with the
    // failing status.
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(handle, &parameters);
    if (status == SANE_STATUS_GOOD)
        reading_[id] = std::make_unique<ReadAhead>(handle, slots_, memory_);
    // Always seven integers, status first, so the manager reads one layout whatever the status.
    answer.i32(status)
        .i32(std::int32_t(parameters.format))
        .i32(parameters.last_frame)
        .i32(parameters.bytes_per_line)
        .i32(parameters.pixels_per_line)
        .i32(parameters.lines)
        .i32(parameters.depth);
}

void SaneServer::cancel(std::int32_t id) {
    const auto reading = reading_.find(id);
    if (reading != reading_.end())
        reading->second->stop();
    sane_cancel(handles_.at(id));
    if (reading != reading_.end())
        reading_.erase(reading);
    returnSlots(id);
}

void SaneServer::closeAll() {
    for (const auto& [id, handle] : handles_) {
        // For an id with nothing lent, returnSlots finds an empty list and erases it.
        if (reading_.count(id))
            cancel(id);
        returnSlots(id);
        sane_close(handle);
    }
    // Cleared only after the loop, since it runs over handles_.
    handles_.clear();
}

SaneServer::SaneServer(std::uint8_t* memory) : memory_(memory) {}

void SaneServer::returnSlots(std::int32_t id) {
    // lent_[id] makes an empty list for an id with none, which the erase removes again.
    for (const SlotRead& read : lent_[id])
        slots_.release(read.slot);
    lent_.erase(id);
}

SaneServer::~SaneServer() {
    closeAll();
    // sane_exit only follows a good sane_init; Exit clears started_ so it is not called twice.
    if (started_)
        sane_exit();
}

std::int32_t SaneServer::known(MessageReader& request) const {
    const std::int32_t id = request.i32();
    // An unknown id makes the request malformed, and BadMessage ends the helper's loop with
    // failure.
    if (!handles_.count(id))
        throw BadMessage();
    return id;
}

SANE_Handle SaneServer::handle(MessageReader& request) const {
    return handles_.at(known(request));
}

void SaneServer::answer(MessageReader request, MessageWriter& answer) {
    const auto kind = SaneRequest(request.u8());
    switch (kind) {
    case SaneRequest::Init: {
        SANE_Int version = 0;
        // A second Init while started answers true without calling sane_init again.
        if (!started_)
            started_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        answer.u8(started_);
        return;
    }
    // Exit answers with an empty message.
    case SaneRequest::Exit:
        closeAll();
        if (started_)
            sane_exit();
        started_ = false;
        return;
    case SaneRequest::Devices:
        answerDevices(answer);
        return;
    case SaneRequest::Open: {
        SANE_Handle handle = nullptr;
        const SANE_Status status = sane_open(request.text().c_str(), &handle);
        answer.i32(status);
        if (status == SANE_STATUS_GOOD) {
            // Ids only count up and are not reused after Close, so an old id cannot name a newer
            // device.
            handles_[nextHandle_] = handle;
            answer.i32(nextHandle_++);
        }
        return;
    }
    case SaneRequest::Close: {
        // Read directly instead of through known(), so an unknown id is ignored rather than ending
        // the helper.
        const std::int32_t id = request.i32();
        if (const auto found = handles_.find(id); found != handles_.end()) {
            if (reading_.count(id))
                cancel(id);
            returnSlots(id);
            sane_close(found->second);
            handles_.erase(found);
        }
        return;
    }
    case SaneRequest::Start:
        start(known(request), answer);
        return;
    case SaneRequest::Read:
        read(known(request), request, answer);
        return;
    case SaneRequest::Cancel:
        cancel(known(request));
        return;
    // Every other kind is taken as an option request; answerOption rejects the kinds it does not
    // know.
    default:
        answerOption(kind, request, answer);
    }
}

void SaneServer::answerOption(SaneRequest kind, MessageReader& request, MessageWriter& answer) {
    // Every option request has the handle before the option name.
    const DeviceOptions options(handle(request));
    const std::string name = request.text();
    switch (kind) {
    case SaneRequest::Has:
        answer.u8(options.has(name.c_str()));
        return;
    case SaneRequest::Number: {
        const std::optional<double> value = options.number(name.c_str());
        // The number is written even when missing, as 0; Range below writes its numbers only when
        // present.
        answer.u8(value.has_value()).number(value.value_or(0));
        return;
    }
    case SaneRequest::NumberChoices:
        answer.numbers(options.numberChoices(name.c_str()));
        return;
    case SaneRequest::Range: {
        const std::optional<NumberRange> range = options.range(name.c_str());
        answer.u8(range.has_value());
        if (range)
            answer.number(range->minimum).number(range->maximum).number(range->step);
        return;
    }
    case SaneRequest::InMillimetres:
        answer.u8(options.inMillimetres(name.c_str()));
        return;
    case SaneRequest::SetNumber:
        answer.u8(options.setNumber(name.c_str(), request.number()));
        return;
    case SaneRequest::Text: {
        const std::optional<std::string> value = options.text(name.c_str());
        answer.u8(value.has_value()).text(value.value_or(""));
        return;
    }
    case SaneRequest::Choices:
        answer.texts(options.choices(name.c_str()));
        return;
    case SaneRequest::SetText:
        answer.u8(options.setText(name.c_str(), request.text()));
        return;
    default:
        throw BadMessage();
    }
}

// The slots the page's bytes were read into follow the status, each with its length. A device
// not scanning has nothing to give.
void SaneServer::read(std::int32_t id, MessageReader& request, MessageWriter& answer) {
    const std::int32_t wanted = request.i32();
    // The slots lent by the previous Read are released once the manager asks again.
    returnSlots(id);
    const auto reading = reading_.find(id);
    if (reading == reading_.end()) {
        // INVAL with a count of 0 keeps the layout of a real answer.
        answer.i32(SANE_STATUS_INVAL).i32(0);
        return;
    }
    std::vector<SlotRead>& reads = lent_[id];
    // A wanted count of zero or below is raised to 1; the slots take used end up in reads and stay
    // lent until the next request for this device.
    const SANE_Status status = reading->second->take(std::size_t(std::max(wanted, 1)), reads);
    // Example: slots 2 and 5 holding 4096 and 100 bytes give status, 2, then 2, 4096, 5, 100.
    answer.i32(status).i32(std::int32_t(reads.size()));
    for (const SlotRead& read : reads)
        answer.i32(read.slot).i32(std::int32_t(read.length));
}

} // namespace quillox::sane_manager
