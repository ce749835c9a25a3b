/*
 * Reads and writes thumbnails and failure records as PNG files in the shared cache, naming each by
 * the MD5 of the file's URI and tagging it with the URI, modification time and size. Lookup tries
 * the flavours whose edge is at least the wanted one and returns the first readable image, scaled
 * to fit; store writes Normal and then each further flavour until one is too large for the image.
 * Folders are opened afresh on every call through openCacheFolder, and problems are told at most
 * once through tellOnce.
 */
#include "content/thumbnail_cache.h"

#include "content/cache_folders.h"
#include "content/thumbnail_png.h"
#include "platform/user_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>

namespace quillox::content {
namespace {

const QByteArray thumbnails = "thumbnails";
// Failure records sit under a folder named for this build's version, so records written by another
// version are not read.
const QByteArray failures = "thumbnails/fail/quillox-" QUILLOX_VERSION;
const QByteArray reasonKey = "Quillox::Reason";

QByteArray cacheHomeFromEnvironment() {
    // A cache home that is not absolute is to be ignored, as the base directory rules say.
    const QByteArray configured = qgetenv("XDG_CACHE_HOME");
    // Empty or relative values fall back to the home folder's .cache.
    if (configured.startsWith('/'))
        return configured;
    return QFile::encodeName(QDir::homePath()) + "/.cache";
}

QByteArray thumbnailName(const ThumbnailSubject& file) {
    // 32 hex digits of the URI's MD5, then .png.
    return QCryptographicHash::hash(file.uri, QCryptographicHash::Md5).toHex() + ".png";
}

PngTexts textsOf(const ThumbnailSubject& file) {
    return {{"Thumb::URI", QString::fromLatin1(file.uri)},
            {"Thumb::MTime", QString::number(file.modified)},
            {"Thumb::Size", QString::number(file.size)},
            {"Software", QStringLiteral("Quillox " QUILLOX_VERSION)}};
}

QImage fittedTo(const QImage& image, int edge) {
    // Never enlarges: only images with a side over edge are scaled down, keeping their aspect.
    if (image.width() <= edge && image.height() <= edge)
        return image;
    return image.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString unusedFolderMessage(const CacheFolder& folder) {
    return QString("The thumbnail folder \"%1\" is not used: %2. Previews are made again each "
                   "time they are shown")
        .arg(QFile::decodeName(folder.path), folder.flaw);
}

} // namespace

ThumbnailCache::ThumbnailCache(Notice notice)
    : cacheHome_(cacheHomeFromEnvironment()), notice_(std::move(notice)) {}

std::optional<QImage> ThumbnailCache::lookup(const ThumbnailSubject& file,
                                             ThumbnailFlavour wanted) const {
    const QByteArray name = thumbnailName(file);
    const int wantedEdge = edgeOf(wanted);
    for (const ThumbnailFlavour flavour : allThumbnailFlavours) {
        if (edgeOf(flavour) < wantedEdge)
            continue;
        // Opened without creating; a flaw is told once, and only a folder with a valid descriptor
        // is read.
        const CacheFolder folder =
            openCacheFolder(cacheHome_, thumbnails + '/' + folderOf(flavour), false);
        if (!folder.flaw.isEmpty())
            tellOnce(unusedFolderMessage(folder));
        if (!folder.descriptor.valid())
            continue;
        // The first flavour readThumbnail returns an image for wins, scaled down to the wanted
        // edge.
        if (auto image = readThumbnail(folder.descriptor.get(), name, file, edgeOf(flavour)))
            return fittedTo(*image, wantedEdge);
    }
    return std::nullopt;
}

void ThumbnailCache::store(const ThumbnailSubject& file, const QImage& image) const {
    if (image.isNull())
        throw platform::UserError("An empty preview cannot be kept as a thumbnail");
    const QByteArray name = thumbnailName(file);
    const int longerEdge = std::max(image.width(), image.height());
    for (const ThumbnailFlavour flavour : allThumbnailFlavours) {
        // Normal is always written; for a longer edge of 300, the first other flavour whose edge
        // exceeds 300 ends the loop.
        if (flavour != ThumbnailFlavour::Normal && edgeOf(flavour) > longerEdge)
            break;
        const CacheFolder folder =
            openCacheFolder(cacheHome_, thumbnails + '/' + folderOf(flavour), true);
        if (!folder.descriptor.valid()) {
            tellOnce(unusedFolderMessage(folder));
            // One failure ends the store, so later flavours are not attempted.
            return;
        }
        const int error = writeThumbnail(folder.descriptor.get(), name,
                                         fittedTo(image, edgeOf(flavour)), textsOf(file));
        if (error != 0) {
            tellOnce(QString("A thumbnail could not be written to \"%1\": %2. Previews are made "
                             "again each time they are shown")
                         .arg(QFile::decodeName(folder.path),
                              QString::fromLocal8Bit(std::strerror(error))));
            return;
        }
    }
}

void ThumbnailCache::recordFailure(const ThumbnailSubject& file, const QString& reason) const {
    const CacheFolder folder = openCacheFolder(cacheHome_, failures, true);
    if (!folder.descriptor.valid()) {
        tellOnce(unusedFolderMessage(folder));
        return;
    }
    // The record is a 1×1 transparent PNG; only its texts, with the reason added, carry meaning.
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    PngTexts texts = textsOf(file);
    texts.append({reasonKey, reason});
    const int error = writeThumbnail(folder.descriptor.get(), thumbnailName(file), empty, texts);
    if (error != 0)
        tellOnce(
            QString("A failed preview could not be recorded in \"%1\": %2. It is tried "
                    "again each time it is shown")
                .arg(QFile::decodeName(folder.path), QString::fromLocal8Bit(std::strerror(error))));
}

std::optional<QString> ThumbnailCache::failureOf(const ThumbnailSubject& file) const {
    const CacheFolder folder = openCacheFolder(cacheHome_, failures, false);
    if (!folder.flaw.isEmpty())
        tellOnce(unusedFolderMessage(folder));
    if (!folder.descriptor.valid())
        return std::nullopt;
    // Read at edge 1, the failure record's own size.
    const auto record = readThumbnail(folder.descriptor.get(), thumbnailName(file), file, 1);
    if (!record)
        return std::nullopt;
    // A record without the reason key yields an empty reason rather than none.
    return record->text(reasonKey);
}

void ThumbnailCache::tellOnce(const QString& message) const {
    // exchange makes the first message across all threads the only one told; later ones are
    // dropped even when they differ.
    if (!told_.exchange(true) && notice_)
        notice_(message);
}

} // namespace quillox::content
