#pragma once

#include "sane_manager/sane_child.h"

#include <cstdint>
#include <memory>
#include <sane/sane.h>
#include <vector>

namespace quillox::sane_manager {

// A device open in the SANE helper, as the helper numbers it, with the scan calls made on it.
// Each call throws NotAnswering when the helper does not answer.
class RemoteDevice {
public:
    RemoteDevice() = default;
    RemoteDevice(std::shared_ptr<SaneChild> child, std::int32_t id, unsigned generation)
        : child_(std::move(child)), id_(id), generation_(generation) {}

    SaneChild* child() const { return child_.get(); }
    std::int32_t id() const { return id_; }
    // Which helper opened the device: a fresh helper has none of the old one's devices.
    unsigned generation() const { return generation_; }

    // sane_start and then sane_get_parameters.
    SANE_Status start(SANE_Parameters& parameters) const;
    // A part of the page as the helper read it, in the memory it shares with us; valid until
    // the next request about the device.
    struct Part {
        const std::uint8_t* bytes;
        std::size_t length;
    };
    // What the device has given since the last read, about max bytes, waiting for some.
    SANE_Status read(std::size_t max, std::vector<Part>& parts) const;
    void cancel() const;

    // A request about this device, started with its kind and the device's number.
    MessageWriter newRequest(SaneRequest kind) const;

private:
    std::shared_ptr<SaneChild> child_; // kept while a scan's thread may still use it
    std::int32_t id_ = 0;
    unsigned generation_ = 0;
};

} // namespace quillox::sane_manager
