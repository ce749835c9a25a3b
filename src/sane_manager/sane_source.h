#pragma once

#include "sane_manager/capability_answers.h"
#include "sane_manager/sane_devices.h"
#include "sane_manager/scan_run.h"
#include "sane_manager/source_dialog.h"
#include "scan/twain/twain_protocol.h"

#include <atomic>
#include <memory>
#include <optional>

class QObject;

namespace quillox::sane_manager {

// An open SANE device as a TWAIN source: its dialog, its scans and the triplets the
// application sends it. Every call comes on the application's thread; only the scan runs on
// its own. When the SANE helper has stopped answering, the device is opened again in a fresh
// one at the next call that needs it.
class SaneSource {
public:
    SaneSource(SaneSession& sane, RemoteDevice device, SaneDevice about);
    ~SaneSource();
    SaneSource(const SaneSource&) = delete;
    SaneSource& operator=(const SaneSource&) = delete;

    twain::TW_UINT16 answer(twain::TW_UINT16 dat, twain::TW_UINT16 msg, void* data,
                            twain::TW_UINT16& condition);

private:
    twain::TW_UINT16 enable(const twain::TW_USERINTERFACE& ui, twain::TW_UINT16& condition);
    twain::TW_UINT16 enableShowing(const twain::TW_USERINTERFACE& ui);
    void disable();
    twain::TW_UINT16 setTransferMechanism(const twain::TW_CAPABILITY& request,
                                          twain::TW_UINT16& condition);
    twain::TW_UINT16 processEvent(twain::TW_EVENT& event);
    twain::TW_UINT16 pending(twain::TW_UINT16 msg, twain::TW_PENDINGXFERS& pending,
                             twain::TW_UINT16& condition);
    twain::TW_UINT16 transfer(twain::TW_UINT16 dat, void* data, twain::TW_UINT16& condition);
    void scan(const ScanSettings& settings);
    void cancel();
    void startRun();
    void endRun();
    // Wakes the application so that it asks for its messages at once, as a window message does
    // elsewhere. Any thread.
    void wake();
    // The device, open in the helper that runs now. Throws NotAnswering.
    const RemoteDevice& device();

    SaneSession& sane_;
    RemoteDevice device_;
    SaneDevice about_;
    bool enabled_ = false;
    bool showUI_ = false;
    QObject* parent_ = nullptr;
    std::unique_ptr<SourceDialog> dialog_;
    std::unique_ptr<ScanRun> run_;
    std::optional<CapabilityAnswers> answersWhileScanning_;
    // What the application set; TWAIN's default is native.
    twain::TW_UINT16 transferMechanism_ = twain::TWSX_NATIVE;
    bool feeder_ = false;
    bool transferReady_ = false; // told the application; its transfers may come
    bool closeRequested_ = false;
};

} // namespace quillox::sane_manager
