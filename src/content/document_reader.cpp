#include "content/document_reader.h"

#include "content/preview_worker.h"
#include "platform/reader_wire.h"

#include <algorithm>

namespace quillox::content {

DocumentReader::DocumentReader(ReaderSettings settings, QObject* parent) : QObject(parent) {
    worker_ = std::make_unique<PreviewWorker>(std::move(settings), [this](PreviewOutcome outcome) {
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)] { deliver(outcome); }, Qt::QueuedConnection);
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

void DocumentReader::deliver(const PreviewOutcome& outcome) {
    if (outstanding_.erase(outcome.id) == 0)
        return;
    if (outcome.image.isNull())
        emit previewFailed(outcome.id, outcome.failure, outcome.lasting);
    else
        emit previewReady(outcome.id, outcome.image, outcome.pageCount);
}

} // namespace quillox::content
