/*
 * Answers the application's TWAIN triplets: entry checks the origin and group, then routes each
 * call either to the manager itself or, when it names a destination, to that open source. Every
 * failure goes through fail, which records a condition code that the next DAT_STATUS request
 * returns and then clears. Until MSG_OPENDSM starts the SANE session, only status requests and the
 * open itself are answered. Devices are listed from the session with Ids equal to their position
 * plus one, and each opened source is kept in openSources_ under that Id until it is closed.
 */
#include "sane_manager/source_manager.h"

#include "sane_manager/selection_dialog.h"

#include <cstring>

namespace quillox::sane_manager {

using namespace twain;

namespace {

// Copies at most the field's size less two bytes into the zeroed field, so a longer text is cut
// and the field always ends in zero bytes.
void setText(TW_STR32& field, const std::string& text) {
    std::memset(field, 0, sizeof(TW_STR32));
    std::memcpy(field, text.data(), std::min(text.size(), sizeof(TW_STR32) - 2));
}

} // namespace

// Sources are closed before the session they were built on is stopped.
SourceManager::~SourceManager() {
    closeAll();
    sane_.stop();
}

TW_UINT16 SourceManager::fail(TW_UINT16 condition) {
    condition_ = condition;
    return TWRC_FAILURE;
}

TW_UINT16 SourceManager::entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group,
                               TW_UINT16 dat, TW_UINT16 msg, void* data) {
    if (!origin)
        return fail(TWCC_BADPROTOCOL);
    if (group != DG_CONTROL && group != DG_IMAGE)
        return fail(TWCC_BADPROTOCOL);
    try {
        // A call with no destination is for the manager.
        return destination ? toSource(*destination, dat, msg, data)
                           : toManager(*origin, dat, msg, data);
    } catch (const NotAnswering&) {
        return fail(TWCC_CHECKDEVICEONLINE);
    }
}

TW_UINT16 SourceManager::toManager(TW_IDENTITY& origin, TW_UINT16 dat, TW_UINT16 msg, void* data) {
    if (dat == DAT_STATUS && msg == MSG_GET) {
        if (!data)
            return fail(TWCC_BADVALUE);
        // Reading the status clears it; before the manager is open the answer is TWCC_BUMMER.
        static_cast<TW_STATUS*>(data)->ConditionCode = open_ ? condition_ : TWCC_BUMMER;
        condition_ = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    }
    if (dat == DAT_PARENT && msg == MSG_OPENDSM) {
        if (open_)
            return fail(TWCC_SEQERROR);
        if (origin.ProductName[0] == 0)
            return fail(TWCC_BADVALUE);
        if (!sane_.start())
            return fail(TWCC_BUMMER);
        // The application's identity is written back with Id 1.
        origin.Id = 1;
        open_ = true;
        return TWRC_SUCCESS;
    }
    // Before MSG_OPENDSM every other triplet is out of sequence.
    if (!open_)
        return fail(TWCC_SEQERROR);
    if (dat == DAT_PARENT && msg == MSG_CLOSEDSM) {
        closeAll();
        sane_.stop();
        open_ = false;
        return TWRC_SUCCESS;
    }
    if (dat != DAT_IDENTITY || !data)
        return fail(TWCC_BADPROTOCOL);
    switch (msg) {
    // GETFIRST lists the devices again and restarts the cursor; GETNEXT continues from it and
    // answers TWRC_ENDOFLIST after the last device.
    case MSG_GETFIRST:
        sane_.listDevices();
        nextListed_ = 0;
        [[fallthrough]];
    case MSG_GETNEXT:
        if (nextListed_ >= sane_.devices().size())
            return TWRC_ENDOFLIST;
        return identify(nextListed_++, data);
    case MSG_GETDEFAULT:
        // Devices are listed only when none are known yet; the default is always the first.
        if (sane_.devices().empty() && sane_.listDevices().empty())
            return fail(TWCC_NODS);
        return identify(0, data);
    case MSG_OPENDS:
        return openSource(*static_cast<TW_IDENTITY*>(data));
    case MSG_CLOSEDS:
        return closeSource(*static_cast<TW_IDENTITY*>(data));
    case MSG_USERSELECT:
        return userSelect(data);
    default:
        return fail(TWCC_BADPROTOCOL);
    }
}

// A device's identity: its position gives the Id, SANE's vendor, model and name its texts.
TW_UINT16 SourceManager::identify(std::size_t index, void* data) {
    const SaneDevice& device = sane_.devices().at(index);
    TW_IDENTITY identity{};
    // The Id is the position plus one, so 0 never names a device: the third device gets Id 3, and
    // openSource looks it up at index 2.
    identity.Id = TW_UINT32(index + 1);
    identity.Version.MajorNum = 1;
    identity.Version.Language = TW_UINT16(TWLG_USERLOCALE);
    identity.Version.Country = TWCY_USA;
    setText(identity.Version.Info, device.type);
    identity.ProtocolMajor = 1;
    identity.ProtocolMinor = 9;
    identity.SupportedGroups = DG_CONTROL | DG_IMAGE;
    setText(identity.Manufacturer, device.vendor);
    setText(identity.ProductFamily, device.model);
    setText(identity.ProductName, device.name);
    std::memcpy(data, &identity, sizeof identity);
    return TWRC_SUCCESS;
}

// Our own dialog, with the default device chosen at first. An application without widgets
// gets the public manager's answer on Linux: no dialog.
TW_UINT16 SourceManager::userSelect(void* data) {
    // The Id is cleared first, so a cancelled or failed choice leaves 0.
    static_cast<TW_IDENTITY*>(data)->Id = 0;
    if (sane_.listDevices().empty())
        return fail(TWCC_NODS);
    const std::optional<int> chosen = chooseDevice(sane_.devices(), 0);
    // No answer from the chooser fails; a negative one is the user's cancel.
    if (!chosen)
        return fail(TWCC_BADPROTOCOL);
    if (*chosen < 0)
        return TWRC_CANCEL;
    return identify(std::size_t(*chosen), data);
}

TW_UINT16 SourceManager::openSource(TW_IDENTITY& identity) {
    // A source opened without a listing first lists the devices.
    if (sane_.devices().empty())
        sane_.listDevices();
    const TW_UINT32 id = identity.Id;
    if (id == 0 || id > sane_.devices().size())
        return fail(TWCC_NODS);
    // Opening the same Id twice is refused.
    if (openSources_.count(id))
        return fail(TWCC_SEQERROR);
    const SaneDevice& about = sane_.devices()[id - 1];
    const std::optional<RemoteDevice> device = sane_.open(about.name);
    if (!device)
        return fail(TWCC_NODS);
    openSources_[id] = std::make_unique<SaneSource>(sane_, *device, about);
    return TWRC_SUCCESS;
}

TW_UINT16 SourceManager::closeSource(const TW_IDENTITY& identity) {
    const auto found = openSources_.find(identity.Id);
    if (found == openSources_.end())
        return fail(TWCC_BADDEST);
    // Erasing the entry destroys the source.
    openSources_.erase(found);
    return TWRC_SUCCESS;
}

void SourceManager::closeAll() {
    openSources_.clear();
}

TW_UINT16 SourceManager::toSource(TW_IDENTITY& source, TW_UINT16 dat, TW_UINT16 msg, void* data) {
    if (!openSources_.count(source.Id))
        return fail(TWCC_BADDEST);
    // A source's status request is answered from the manager's own condition code and clears it.
    if (dat == DAT_STATUS && msg == MSG_GET && data) {
        static_cast<TW_STATUS*>(data)->ConditionCode = condition_;
        condition_ = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    }
    return openSources_[source.Id]->answer(dat, msg, data, condition_);
}

} // namespace quillox::sane_manager
