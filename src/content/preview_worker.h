#pragma once

#include "content/failure_memory.h"
#include "content/reader_process.h"
#include "content/reader_settings.h"

#include <QImage>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quillox::content {

struct PreviewJob {
    quint64 id = 0;
    QString path;
    int wantedSize = 0;
    int pageIndex = 0;
};

// A job's answer: the image and the page count, or, with no image, the failure's reason and
// whether it holds for this version of the file (it is remembered until the file changes).
struct PreviewOutcome {
    quint64 id = 0;
    QImage image;
    int pageCount = 0;
    QString failure;
    bool lasting = false;
};

// The thread that runs preview jobs in turn through a reader process, which it starts when a
// job comes and ends when it has been idle for the settings' idle time. deliver is called on
// that thread with each job's outcome.
class PreviewWorker {
public:
    PreviewWorker(ReaderSettings settings, std::function<void(PreviewOutcome)> deliver);
    // Ends the reader, even in the middle of a job, and the thread.
    ~PreviewWorker();
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    void add(PreviewJob job);
    // Drops the job if it is still queued.
    void drop(quint64 id);
    bool readerRunning() const { return readerRunning_; }

private:
    void work();
    PreviewOutcome run(const PreviewJob& job);
    PreviewOutcome askReader(const PreviewJob& job, int document);
    void endReader();

    const ReaderSettings settings_;
    const std::function<void(PreviewOutcome)> deliver_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<PreviewJob> queue_;
    bool stopping_ = false;
    int stopPipe_[2] = {-1, -1}; // readable once the worker is to stop
    std::atomic<bool> readerRunning_{false};
    // The worker thread's own.
    std::unique_ptr<ReaderProcess> reader_;
    FailureMemory failures_;
    std::thread thread_;
};

} // namespace quillox::content
