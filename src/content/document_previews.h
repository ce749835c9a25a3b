#pragma once

#include "content/document_reader.h"
#include "content/thumbnail_cache.h"
#include "content/thumbnail_subject.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

namespace quillox::content {

// The previews the windows show: looked up first in the desktop's thumbnail cache, else made by
// quillox-reader and kept in the cache, so that file managers and Quillox share the work. A file
// that could not be previewed is recorded in the cache too, and not tried again until it changes.
// Only first pages up to the cache's largest size are cached; other pages and larger sizes are
// always made anew. Answers always come later, from the event loop, never within a request.
class DocumentPreviews : public QObject {
    Q_OBJECT
public:
    // notice: told once when the cache cannot be used or written, with the reason.
    DocumentPreviews(ReaderSettings settings, ThumbnailCache::Notice notice,
                     QObject* parent = nullptr);

    // Asks for the preview of the file's page (0 the first) whose longest side is at most
    // longestSide pixels.
    void requestPreview(const QString& path, int longestSide, int pageIndex = 0);

signals:
    // pageCount is 0 when the preview came from the cache, which does not keep it.
    void previewReady(const QString& path, int pageIndex, const QImage& image, int pageCount);
    void previewUnavailable(const QString& path, int pageIndex, const QString& reason);

private:
    struct Request {
        QString path;
        int pageIndex = 0;
        int longestSide = 0;
        std::optional<ThumbnailSubject> cached; // the file as dated when asked, when cacheable
    };

    void answerReady(quint64 job, const QImage& image, int pageCount);
    void answerFailed(quint64 job, const QString& reason, bool lasting);
    // The cache's answer to a request it may serve, when it has one.
    bool answerFromCache(const Request& request, ThumbnailFlavour flavour);

    ThumbnailCache cache_;
    DocumentReader reader_;
    std::map<quint64, Request> pending_;
};

} // namespace quillox::content
