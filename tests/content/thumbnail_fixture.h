#pragma once

#include "content/thumbnail_cache.h"
#include "temp_home.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <gtest/gtest.h>

namespace quillox::testing {

// A temporary home with a cache over it, a folder of documents to preview, and what the desktop
// would name their thumbnails, worked out with GLib here rather than by the code under test.
class ThumbnailTest : public ::testing::Test {
protected:
    ThumbnailTest();

    // A document of the bytes at the name (bytes, any that a file name may hold) in the
    // documents folder; its absolute path.
    QByteArray document(const QByteArray& name, const QByteArray& contents = "contents");
    content::ThumbnailSubject subjectOf(const QByteArray& path);
    void setModified(const QByteArray& path, qint64 seconds);

    // $XDG_CACHE_HOME/thumbnails
    QByteArray thumbnailsFolder() const;
    // The path a thumbnail of the file has in the flavour's folder ("normal", "fail/…").
    QByteArray thumbnailPath(const QByteArray& folder, const QByteArray& file) const;

    TempHome home;
    QStringList notices;
    content::ThumbnailCache cache;
};

// The file's URI as GLib makes it.
QByteArray glibUri(const QByteArray& path);
// A picture that shows where it is cut or shifted: the four quarters differ.
QImage quarteredImage(int width, int height);
// A PNG as another program writes it: the image with Thumb::URI and Thumb::MTime.
void writeForeignThumbnail(const QByteArray& path, const QImage& image, const QByteArray& uri,
                           qint64 modified);

} // namespace quillox::testing
