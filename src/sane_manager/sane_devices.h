#pragma once

#include "sane_manager/remote_device.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillox::sane_manager {

// A scanner as SANE lists it.
struct SaneDevice {
    std::string name; // what sane_open takes, such as "test:0"
    std::string vendor;
    std::string model;
    std::string type;
};

// SANE's session, in the SANE helper: initialised while the manager is open, with the devices
// it lists. A helper that stopped answering is replaced by a fresh one when SANE is next needed
// for a list or a device; the old one's devices are gone with it.
class SaneSession {
public:
    ~SaneSession();

    // False when the helper cannot be started or SANE cannot be initialised.
    bool start();
    void stop();
    bool started() const { return started_; }

    // Asks SANE for its devices afresh; local and network ones alike.
    const std::vector<SaneDevice>& listDevices();
    const std::vector<SaneDevice>& devices() const { return devices_; }

    // Opens a device by its name, in a fresh helper when the last one stopped answering;
    // nothing when SANE cannot open it. Throws NotAnswering.
    std::optional<RemoteDevice> open(const std::string& name);
    // Whether the device is open in the helper that runs now.
    bool current(const RemoteDevice& device) const;
    void close(const RemoteDevice& device);

private:
    SaneChild& running();
    bool startHelper();

    bool started_ = false;
    std::shared_ptr<SaneChild> child_;
    unsigned generation_ = 0;
    std::vector<SaneDevice> devices_;
};

} // namespace quillox::sane_manager
