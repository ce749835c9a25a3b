/*
 * Checks that stored thumbnails are named by the MD5 of GLib's URI for names with spaces, reserved
 * characters, UTF-8 and non-UTF-8 bytes, and that relative or missing paths give no subject. Each
 * case also records whether Qt's file URL would differ from GLib's.
 */
#include "content/file_uri.h"
#include "platform/user_error.h"
#include "thumbnail_fixture.h"

#include <QFile>
#include <QUrl>

namespace quillox::testing {
namespace {

struct NamedFile {
    const char* what;
    QByteArray name;
    // Whether Qt's file URLs escape the name otherwise than GLib, which would name another
    // thumbnail than the desktop's.
    bool qtDiffers;
};

const NamedFile namedFiles[] = {
    {"spaces", "a scanned letter.pdf", false},
    {"semicolon", "minutes;draft.pdf", true},
    {"brackets", "invoice [2024].pdf", true},
    {"percent", "100% done.txt", false},
    {"hash", "item #12.png", false},
    {"Cyrillic", "\xd0\xbf\xd0\xb8\xd1\x81\xd1\x8c\xd0\xbc\xd0\xbe.pdf", false},
    {"Japanese", "\xe8\xab\x8b\xe6\xb1\x82\xe6\x9b\xb8.pdf", false},
    {"Latin-1 bytes, not UTF-8", "caf\xe9 receipt.pdf", true},
    {"a lone continuation byte", "scan\x80.bmp", true},
    {"characters a URI keeps", "a&b=c+d,e!'()*~@$:.txt", false},
};

class ThumbnailNames : public ThumbnailTest {};

TEST_F(ThumbnailNames, aStoredThumbnailIsNamedByTheMd5OfGlibsUri) {
    for (const NamedFile& named : namedFiles) {
        // Labels any failure with the case's description.
        SCOPED_TRACE(named.what);
        const QByteArray path = document(named.name);
        cache.store(subjectOf(path), quarteredImage(64, 48));
        // Checks both the file at the GLib-derived path and that the cache finds it again.
        EXPECT_TRUE(QFile::exists(QFile::decodeName(thumbnailPath("normal", path))));
        EXPECT_TRUE(cache.lookup(subjectOf(path), content::ThumbnailFlavour::Normal));

        const QByteArray qtUri =
            QUrl::fromLocalFile(QFile::decodeName(path)).toEncoded(QUrl::FullyEncoded);
        // Confirms the qtDiffers flag, showing which names Qt's encoding would send to another
        // thumbnail.
        EXPECT_EQ(qtUri != glibUri(path), named.qtDiffers) << qtUri.toStdString();
    }
    EXPECT_EQ(notices, QStringList());
}

TEST_F(ThumbnailNames, aRelativePathHasNoUri) {
    EXPECT_THROW(content::fileUri("documents/letter.pdf"), platform::UserError);
    EXPECT_THROW(content::thumbnailSubject("letter.pdf"), platform::UserError);
}

TEST_F(ThumbnailNames, aMissingFileHasNoSubject) {
    // A missing file gives an empty result instead of throwing.
    EXPECT_FALSE(content::thumbnailSubject(QFile::encodeName(home.path()) + "/gone.pdf"));
}

} // namespace
} // namespace quillox::testing
