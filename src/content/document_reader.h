#pragma once

#include "content/reader_settings.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace quillox::content {

class PreviewWorker;
struct PreviewOutcome;

// Previews of documents, made by quillox-reader in a process of its own: the program never
// parses a document itself. Requests never block: a worker thread opens each document, hands
// it to the reader and waits for it, one job at a time; answers arrive as signals on the
// thread this object lives in, where its functions must be called. A reader that crashes,
// stalls or answers nonsense is ended and its job answered with the reason; the next job gets
// a new reader. A document that failed is answered from memory until the file changes.
class DocumentReader : public QObject {
    Q_OBJECT
public:
    using JobId = quint64;

    explicit DocumentReader(ReaderSettings settings = {}, QObject* parent = nullptr);
    ~DocumentReader() override;

    // Asks for the preview of the file's page (0 the first) whose longest side is at most
    // wantedSize pixels (taken into 1 … 4096), and returns the job's ID, which the answer
    // carries.
    JobId requestPreview(const QString& path, int wantedSize, int pageIndex = 0);
    // The job's answer will not come: a queued job is dropped, a running one's answer
    // discarded.
    void cancel(JobId job);
    // Whether a reader process is running now.
    bool readerRunning() const;

signals:
    // The preview, premultiplied ARGB, and how many pages the document has.
    void previewReady(quint64 job, const QImage& image, int pageCount);
    // Why there is no preview, in words for the user: "the file is empty", "it took too long",
    // "no preview for this kind" (the window shows the kind's icon instead). lasting: the
    // failure holds for this version of the file, and is answered from memory until it changes.
    void previewFailed(quint64 job, const QString& reason, bool lasting);

private:
    Q_INVOKABLE void deliverOutcome();
    void deliver(const PreviewOutcome& outcome);

    std::mutex outcomesMutex_;
    std::vector<PreviewOutcome> outcomes_; // answered by the worker, not yet delivered
    std::set<JobId> outstanding_;          // requested and neither answered nor cancelled
    JobId lastJob_ = 0;
    std::unique_ptr<PreviewWorker> worker_;
};

} // namespace quillox::content
