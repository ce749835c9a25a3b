/*
 * Runs preview jobs one at a time on its own thread: add queues a job, work takes it, and run
 * opens the document, answers at once from failures remembered for that file state and page,
 * starts a reader on demand and asks it, then hands the outcome to deliver. The stop pipe's read
 * end goes to every reader wait, so the destructor can interrupt a job in progress; a reader that
 * fails is ended and the next job starts a fresh one.
 */
#include "content/preview_worker.h"

#include "content/document_opening.h"

#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace quillox::content {

namespace wire = platform::reader_wire;

namespace {

// A null image when there is no memory for it.
QImage imageOf(const wire::ImageAnswer& answer) {
    QImage image(int(answer.width), int(answer.height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // Four bytes a pixel: a 100-pixel row copies 400 bytes, taken from the reader's pixels in
    // order.
    const std::size_t row = std::size_t(answer.width) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), answer.pixels.data() + row * std::size_t(y), row);
    return image;
}

} // namespace

PreviewWorker::PreviewWorker(ReaderSettings settings, std::function<void(PreviewOutcome)> deliver)
    : settings_(std::move(settings)), deliver_(std::move(deliver)) {
    if (::pipe2(stopPipe_, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the preview worker");
    thread_ = std::thread([this] { work(); });
}

PreviewWorker::~PreviewWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    const char stop = 1;
    // The write makes the stop pipe readable, which breaks a reader wait mid-job; notify alone
    // would only wake an idle wait.
    while (::write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    // Joined before the pipe is closed, since the thread may still poll its read end.
    thread_.join();
    ::close(stopPipe_[0]);
    ::close(stopPipe_[1]);
}

void PreviewWorker::add(PreviewJob job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void PreviewWorker::drop(quint64 id) {
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [id](const PreviewJob& job) { return job.id == id; });
}

void PreviewWorker::work() {
    for (;;) {
        PreviewJob job;
        {
            std::unique_lock lock(mutex_);
            const auto ready = [this] { return stopping_ || !queue_.empty(); };
            // With a reader, waits at most idleTime; a timeout ends the reader and loops, so the
            // next wait has no reader and no limit.
            if (reader_ && !wake_.wait_for(lock, settings_.idleTime, ready)) {
                lock.unlock();
                endReader();
                continue;
            }
            wake_.wait(lock, ready);
            // Checked before the queue, so jobs still queued at destruction are dropped without
            // delivery.
            if (stopping_)
                break;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            // Runs outside the lock, so add and drop never wait for a job; ReaderInterrupted means
            // the stop pipe was written.
            deliver_(run(job));
        } catch (const ReaderInterrupted&) {
            break;
        }
    }
    endReader();
}

PreviewOutcome PreviewWorker::run(const PreviewJob& job) {
    auto opened = openDocument(job.path);
    if (const auto* reason = std::get_if<QString>(&opened))
        return {job.id, {}, 0, *reason};
    const auto& document = std::get<OpenedDocument>(opened);
    // A remembered failure answers at once, as lasting, without starting or asking a reader.
    if (const auto reason = failures_.recalled(document.identity, job.pageIndex))
        return {job.id, {}, 0, *reason, true};
    if (!reader_) {
        // Not the document's fault: not remembered against it.
        try {
            reader_ =
                std::make_unique<ReaderProcess>(readerProgram(settings_), settings_.testFaults);
        } catch (const ReaderFailed& failure) {
            return {job.id, {}, 0, QString::fromStdString(failure.what())};
        }
        readerRunning_ = true;
    }
    PreviewOutcome outcome = askReader(job, document.descriptor.get());
    // Every failure from asking, a crash, a timeout, the reader's own reason or no memory for the
    // image, is remembered for this file state and page.
    if (outcome.image.isNull()) {
        failures_.remember(document.identity, job.pageIndex, outcome.failure);
        outcome.lasting = true;
    }
    return outcome;
}

PreviewOutcome PreviewWorker::askReader(const PreviewJob& job, int document) {
    try {
        const wire::Request request{job.id, wire::JobKind::Preview, std::uint32_t(job.wantedSize),
                                    std::uint32_t(job.pageIndex)};
        const auto answer =
            reader_->run(request, document, std::chrono::steady_clock::now() + settings_.timeLimit,
                         stopPipe_[0]);
        if (const auto* reason = std::get_if<std::string>(&answer.result))
            return {job.id, {}, 0, QString::fromUtf8(*reason)};
        const auto& answered = std::get<wire::ImageAnswer>(answer.result);
        const QImage image = imageOf(answered);
        if (image.isNull())
            return {job.id, {}, 0, "there is not enough memory for the preview"};
        return {job.id, image, int(answered.pageCount), {}};
    } catch (const ReaderFailed& failure) {
        // The process was already reaped by ReaderProcess; resetting lets the next job start a new
        // one.
        endReader();
        return {job.id, {}, 0, QString::fromStdString(failure.what())};
    }
}

void PreviewWorker::endReader() {
    reader_.reset();
    readerRunning_ = false;
}

} // namespace quillox::content
