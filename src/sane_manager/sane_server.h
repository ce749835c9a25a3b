#pragma once

#include "sane_manager/read_ahead.h"
#include "sane_manager/sane_wire.h"

#include <cstdint>
#include <map>
#include <memory>
#include <sane/sane.h>

namespace quillox::sane_manager {

// The SANE helper's side: it makes the SANE calls the manager asks for, in the helper's own
// process, and writes their answers. Devices are known to the manager by numbers of its own,
// never by SANE's pointers.
class SaneServer {
public:
    // memory: the page memory shared with the manager.
    explicit SaneServer(std::uint8_t* memory);
    ~SaneServer();
    SaneServer(const SaneServer&) = delete;
    SaneServer& operator=(const SaneServer&) = delete;

    // The answer to one request; BadMessage when the request makes no sense.
    void answer(MessageReader request, MessageWriter& answer);

private:
    std::int32_t known(MessageReader& request) const;
    SANE_Handle handle(MessageReader& request) const;
    void start(std::int32_t id, MessageWriter& answer);
    // Tells SANE to stop the scan on the device, and waits for its read in hand.
    void cancel(std::int32_t id);
    void closeAll();
    // The slots the last read of the device lent to the manager are free again.
    void returnSlots(std::int32_t id);
    void answerOption(SaneRequest kind, MessageReader& request, MessageWriter& answer);
    void read(std::int32_t id, MessageReader& request, MessageWriter& answer);

    bool started_ = false;
    std::map<std::int32_t, SANE_Handle> handles_;
    std::uint8_t* memory_;
    PageSlots slots_{pageSlots};
    std::map<std::int32_t, std::unique_ptr<ReadAhead>> reading_; // frames under way
    std::map<std::int32_t, std::vector<SlotRead>> lent_;
    std::int32_t nextHandle_ = 1;
};

} // namespace quillox::sane_manager
