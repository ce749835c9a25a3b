#include "content/document_reader.h"

#include "content/preview_worker.h"
#include "platform/reader_wire.h"

#include <algorithm>
#include <optional>

namespace quillox::content {

DocumentReader::DocumentReader(ReaderSettings settings, QObject* parent) : QObject(parent) {
    // The outcome waits in a queue of our own under a lock, and the event only says that one
    // came: handing the outcome itself to Qt's event would share it through Qt's own locks,
    // which the thread checker cannot see. One event is on its way while the queue holds any.
    worker_ = std::make_unique<PreviewWorker>(std::move(settings), [this](PreviewOutcome outcome) {
        bool first = false;
        {
            const std::lock_guard lock(outcomesMutex_);
            first = outcomes_.empty();
            outcomes_.push_back(std::move(outcome));
        }
        if (first)
            QMetaObject::invokeMethod(this, "deliverOutcome", Qt::QueuedConnection);
    });
}

// The worker ends first, so that nothing is delivered to an object half gone.
DocumentReader::~DocumentReader() {
    worker_.reset();
}

DocumentReader::JobId DocumentReader::requestPreview(const QString& path, int wantedSize,
                                                     int pageIndex) {
    const JobId job = ++lastJob_;
    outstanding_.insert(job);
    worker_->add({job, path,
                  std::clamp(wantedSize, 1, int(platform::reader_wire::largestWantedSize)),
                  std::max(0, pageIndex)});
    return job;
}

void DocumentReader::cancel(JobId job) {
    if (outstanding_.erase(job) != 0)
        worker_->drop(job);
}

bool DocumentReader::readerRunning() const {
    return worker_->readerRunning();
}

// One outcome an event: answers that come in quick succession leave the window thread its
// timers and input between them.
void DocumentReader::deliverOutcome() {
    std::optional<PreviewOutcome> outcome;
    bool more = false;
    {
        const std::lock_guard lock(outcomesMutex_);
        if (outcomes_.empty())
            return;
        outcome = std::move(outcomes_.front());
        outcomes_.erase(outcomes_.begin());
        more = !outcomes_.empty();
    }
    if (more)
        QMetaObject::invokeMethod(this, "deliverOutcome", Qt::QueuedConnection);
    deliver(*outcome);
}

void DocumentReader::deliver(const PreviewOutcome& outcome) {
    if (outstanding_.erase(outcome.id) == 0)
        return;
    if (outcome.image.isNull())
        emit previewFailed(outcome.id, outcome.failure, outcome.lasting);
    else
        emit previewReady(outcome.id, outcome.image, outcome.pageCount);
}

} // namespace quillox::content
