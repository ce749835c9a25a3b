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
// The pages of a large preview are always made anew, with the document's page count, which the
// cache does not keep. Answers always come later, from the event loop, never within a request.
class DocumentPreviews : public QObject {
    Q_OBJECT
public:
    // notice: told once when the cache cannot be used or written, with the reason.
    DocumentPreviews(ReaderSettings settings, ThumbnailCache::Notice notice,
                     QObject* parent = nullptr);

    // Asks for the preview of the file (its first page) whose longest side is at most
    // longestSide pixels; previewReady or previewUnavailable answers.
    void requestPreview(const QString& path, int longestSide);
    // Asks for the file's page (0 the first) at most longestSide pixels, with the document's page
    // count; pageReady or pageUnavailable answers.
    void requestPage(const QString& path, int pageIndex, int longestSide);

signals:
    void previewReady(const QString& path, const QImage& image);
    void previewUnavailable(const QString& path, const QString& reason);
    void pageReady(const QString& path, int pageIndex, int pageCount, const QImage& image);
    void pageUnavailable(const QString& path, int pageIndex, const QString& reason);

private:
    struct Request {
        QString path;
        std::optional<int> pageIndex; // none for a preview
        int longestSide = 0;
        std::optional<ThumbnailSubject> cached; // the file as dated when asked, when cacheable
    };

    void answerReady(quint64 job, const QImage& image, int pageCount);
    void answerFailed(quint64 job, const QString& reason, bool lasting);
    // The cache's answer to a request it may serve, when it has one.
    bool answerFromCache(const Request& request, ThumbnailFlavour flavour);
    void answer(const Request& request, const QImage& image, int pageCount);
    void answerUnavailable(const Request& request, const QString& reason);

    ThumbnailCache cache_;
    DocumentReader reader_;
    std::map<quint64, Request> pending_;
};

} // namespace quillox::content
