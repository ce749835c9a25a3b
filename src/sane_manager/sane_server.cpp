#include "sane_manager/sane_server.h"

#include "sane_manager/device_options.h"

#include <algorithm>

namespace quillox::sane_manager {

namespace {

std::string text(const char* value) {
    return value ? std::string(value) : std::string();
}

void answerDevices(MessageWriter& answer) {
    std::vector<std::string> fields;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_FALSE) == SANE_STATUS_GOOD && list) {
        for (const SANE_Device** device = list; *device; ++device)
            for (const char* field :
                 {(*device)->name, (*device)->vendor, (*device)->model, (*device)->type})
                fields.push_back(text(field));
    }
    answer.texts(fields);
}

void answerStart(SANE_Handle handle, MessageWriter& answer) {
    SANE_Status status = sane_start(handle);
    SANE_Parameters parameters{};
    if (status == SANE_STATUS_GOOD)
        status = sane_get_parameters(handle, &parameters);
    answer.i32(status)
        .i32(std::int32_t(parameters.format))
        .i32(parameters.last_frame)
        .i32(parameters.bytes_per_line)
        .i32(parameters.pixels_per_line)
        .i32(parameters.lines)
        .i32(parameters.depth);
}

} // namespace

SaneServer::~SaneServer() {
    for (const auto& [id, handle] : handles_)
        sane_close(handle);
    if (started_)
        sane_exit();
}

SANE_Handle SaneServer::Handle(MessageReader& request) const {
    const auto found = handles_.find(request.i32());
    if (found == handles_.end())
        throw BadMessage();
    return found->second;
}

void SaneServer::Answer(MessageReader request, MessageWriter& answer) {
    const auto kind = SaneRequest(request.u8());
    switch (kind) {
    case SaneRequest::Init: {
        SANE_Int version = 0;
        if (!started_)
            started_ = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        answer.u8(started_);
        return;
    }
    case SaneRequest::Exit:
        for (const auto& [id, handle] : handles_)
            sane_close(handle);
        handles_.clear();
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
            handles_[nextHandle_] = handle;
            answer.i32(nextHandle_++);
        }
        return;
    }
    case SaneRequest::Close: {
        const std::int32_t id = request.i32();
        if (const auto found = handles_.find(id); found != handles_.end()) {
            sane_close(found->second);
            handles_.erase(found);
        }
        return;
    }
    case SaneRequest::Start:
        answerStart(Handle(request), answer);
        return;
    case SaneRequest::Read:
        Read(Handle(request), request, answer);
        return;
    case SaneRequest::Cancel:
        sane_cancel(Handle(request));
        return;
    default:
        AnswerOption(kind, request, answer);
    }
}

void SaneServer::AnswerOption(SaneRequest kind, MessageReader& request, MessageWriter& answer) {
    const DeviceOptions options(Handle(request));
    const std::string name = request.text();
    switch (kind) {
    case SaneRequest::Has:
        answer.u8(options.has(name.c_str()));
        return;
    case SaneRequest::Number: {
        const std::optional<double> value = options.number(name.c_str());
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

// The page's bytes go straight into the answer, behind the status.
void SaneServer::Read(SANE_Handle handle, MessageReader& request, MessageWriter& answer) {
    const std::int32_t wanted = request.i32();
    const std::size_t most = largestMessage - 64;
    const std::size_t size = std::min(std::size_t(std::max(wanted, 1)), most);
    answer.i32(SANE_STATUS_GOOD);
    const std::size_t statusAt = answer.size() - sizeof(std::int32_t);
    std::uint8_t* into = answer.room(size);
    SANE_Int length = 0;
    SANE_Status status = sane_read(handle, into, SANE_Int(size), &length);
    if (status == SANE_STATUS_GOOD && (length < 0 || std::size_t(length) > size))
        status = SANE_STATUS_INVAL;
    if (status != SANE_STATUS_GOOD)
        length = 0;
    answer.shrinkTo(answer.size() - size + std::size_t(length));
    answer.patchI32(statusAt, status);
}

} // namespace quillox::sane_manager
