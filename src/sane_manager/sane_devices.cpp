/*
 * Keeps SANE's session in the helper process: start() spawns a SaneChild and sends Init, stop()
 * sends Exit and drops it, and the other methods send one request each through the current child.
 * running() replaces a dead helper and each spawn increments generation_, so a RemoteDevice
 * carries the generation it was opened in and current() rejects devices from an earlier helper.
 * listDevices returns nothing and running() throws until start() has succeeded; stop() clears
 * started_ and the list.
 */
#include "sane_manager/sane_devices.h"

namespace quillox::sane_manager {

SaneSession::~SaneSession() {
    stop();
}

bool SaneSession::startHelper() {
    // The session's hold on the old child is released first; if nothing else shares it, its
    // destructor ends that helper.
    child_.reset();
    try {
        child_ = std::make_shared<SaneChild>();
        // Counted per spawn, so devices opened in an earlier helper no longer match in current().
        ++generation_;
        MessageWriter request;
        request.u8(std::uint8_t(SaneRequest::Init));
        std::vector<std::uint8_t> answer;
        bool initialised = false;
        // A helper that spawns but does not answer Init leaves child_ set yet returns false.
        child_->call(request, slowAnswer, answer,
                     [&](MessageReader& reader) { initialised = reader.u8() != 0; });
        return initialised;
    } catch (const NotAnswering&) {
        return false;
    }
}

bool SaneSession::start() {
    if (!started_)
        started_ = startHelper();
    return started_;
}

// SANE is told to finish; a helper that does not answer is simply ended.
void SaneSession::stop() {
    // Exit goes only to a live helper; its answer carries nothing to read.
    if (child_ && child_->alive()) {
        MessageWriter request;
        request.u8(std::uint8_t(SaneRequest::Exit));
        std::vector<std::uint8_t> answer;
        try {
            child_->call(request, quickAnswer, answer, [](MessageReader&) {});
        } catch (const NotAnswering&) {
            // Ended already; SANE's own goodbye does not matter to anyone now.
        }
    }
    child_.reset();
    started_ = false;
    devices_.clear();
}

SaneChild& SaneSession::running() {
    if (!started_)
        throw NotAnswering();
    // A helper that died since start, or never answered, is replaced here.
    if (!child_ || !child_->alive()) {
        if (!startHelper())
            throw NotAnswering();
    }
    return *child_;
}

const std::vector<SaneDevice>& SaneSession::listDevices() {
    devices_.clear();
    if (!started_)
        return devices_;
    MessageWriter request;
    request.u8(std::uint8_t(SaneRequest::Devices));
    std::vector<std::uint8_t> answer;
    std::vector<std::string> fields;
    running().call(request, slowAnswer, answer,
                   [&](MessageReader& reader) { fields = reader.texts(); });
    // Four texts per device: name, vendor, model, type; an incomplete group at the end is dropped,
    // so 9 fields give two devices.
    for (std::size_t i = 0; i + 3 < fields.size(); i += 4)
        devices_.push_back({fields[i], fields[i + 1], fields[i + 2], fields[i + 3]});
    return devices_;
}

std::optional<RemoteDevice> SaneSession::open(const std::string& name) {
    // Called for its restart and its throw; child_ is read next.
    running();
    // The RemoteDevice gets a copy of this pointer, tying it to this helper.
    const std::shared_ptr<SaneChild> child = child_;
    MessageWriter request;
    request.u8(std::uint8_t(SaneRequest::Open)).text(name);
    std::vector<std::uint8_t> answer;
    std::optional<RemoteDevice> device;
    child->call(request, slowAnswer, answer, [&](MessageReader& reader) {
        // The handle id follows only a good status; otherwise device stays empty.
        if (reader.i32() == SANE_STATUS_GOOD)
            device = RemoteDevice(child, reader.i32(), generation_);
    });
    return device;
}

bool SaneSession::current(const RemoteDevice& device) const {
    return child_ && child_->alive() && device.generation() == generation_;
}

void SaneSession::close(const RemoteDevice& device) {
    // A device from a dead or replaced helper went with it, so nothing is sent.
    if (!current(device))
        return;
    MessageWriter request = device.newRequest(SaneRequest::Close);
    std::vector<std::uint8_t> answer;
    child_->call(request, quickAnswer, answer, [](MessageReader&) {});
}

} // namespace quillox::sane_manager
