/*
 * Tests content::ThumbnailCache through the ThumbnailTest fixture's cache, documents, home folder
 * and notices. The cases cover lookup by flavour and serving a smaller flavour from a larger one,
 * using another program's matching thumbnails, misses for changed files and for anything that is
 * not a proper matching PNG, the modes of folders and files, refusing folders open to others or
 * reached through links, and failure records that last until the file changes. Stored files are
 * checked on disk through thumbnailPath for the Thumb::URI, Thumb::MTime and Thumb::Size tEXt
 * keys.
 */
#include "test_files.h"
#include "thumbnail_fixture.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace quillox::testing {
namespace {

using content::ThumbnailFlavour;

// The subfolder for failure records, made from QUILLOX_VERSION and passed to thumbnailPath in the
// same way as a flavour name.
const QByteArray failFolder = "fail/quillox-" QUILLOX_VERSION;

mode_t modeOf(const QByteArray& path) {
    struct stat status {};
    // lstat reports a link as itself rather than its target, so a linked folder or file fails the
    // mode checks; when lstat fails, the zeroed mode is returned after the test failure is
    // recorded.
    EXPECT_EQ(::lstat(path.constData(), &status), 0) << path.toStdString();
    return status.st_mode;
}

// The colour at the middle of each quarter: red, green, blue, yellow for quarteredImage.
QList<QRgb> quarterColours(const QImage& image) {
    // Sampling the middle of each quarter keeps away from the borders, where scaling blends
    // neighbouring colours.
    const int w = image.width(), h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

QByteArray textChunkData(const QByteArray& key, const QByteArray& value) {
    // The data of a tEXt chunk is the key, a zero byte and the value; with the type in front, the
    // bytes can be searched for directly in the file.
    return "tEXt" + key + '\0' + value;
}

// The PNG with its header's width and height replaced, its checksum made right again.
QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height) {
    // The 8-byte signature and the IHDR chunk's length and type come first, so the width starts at
    // offset 16 and the height at 20.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The CRC covers the type at offset 12 and the 13 header bytes, 17 bytes in all, and is stored
    // right after them at 12 + 17 = 29.
    qToBigEndian(
        static_cast<quint32>(::crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)),
        png.data() + 29);
    return png;
}

// quarteredImage's four colours in the order quarterColours reads them.
const QList<QRgb> quarters = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};

class ThumbnailCache : public ThumbnailTest {};

TEST_F(ThumbnailCache, aStoredThumbnailIsFoundInEveryFlavourItFills) {
    const QByteArray path = document("letter.pdf");
    cache.store(subjectOf(path), quarteredImage(300, 200));

    const auto normal = cache.lookup(subjectOf(path), ThumbnailFlavour::Normal);
    ASSERT_TRUE(normal);
    // Fitted into 128, the height becomes 200 × 128 / 300 = 85.3, kept as 85; the large flavour
    // gives 170.7, kept as 170.
    EXPECT_EQ(normal->size(), QSize(128, 85));
    EXPECT_EQ(quarterColours(*normal), quarters);
    const auto large = cache.lookup(subjectOf(path), ThumbnailFlavour::Large);
    ASSERT_TRUE(large);
    EXPECT_EQ(large->size(), QSize(256, 170));
    EXPECT_EQ(quarterColours(*large), quarters);
    // 300 pixels do not fill 512: nothing was made up for the larger flavours.
    EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::XLarge));
    EXPECT_FALSE(QFile::exists(QFile::decodeName(thumbnailPath("x-large", path))));

    // The desktop's readers look for the keys in tEXt chunks.
    const QByteArray png = contentsOf(QFile::decodeName(thumbnailPath("large", path)));
    const auto subject = subjectOf(path);
    EXPECT_TRUE(png.contains(textChunkData("Thumb::URI", glibUri(path))));
    EXPECT_TRUE(png.contains(textChunkData("Thumb::MTime", QByteArray::number(subject.modified))));
    EXPECT_TRUE(png.contains(textChunkData("Thumb::Size", QByteArray::number(subject.size))));
    EXPECT_EQ(notices, QStringList());
}

TEST_F(ThumbnailCache, aLargerFlavourServesASmallerWantScaledDown) {
    const QByteArray path = document("scan.bmp");
    // Only a large thumbnail exists, so the normal lookup has to be served from it, scaled from
    // 256 down to 128.
    writeForeignThumbnail(thumbnailPath("large", path), quarteredImage(256, 256), glibUri(path),
                          subjectOf(path).modified);
    const auto image = cache.lookup(subjectOf(path), ThumbnailFlavour::Normal);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(128, 128));
    EXPECT_EQ(quarterColours(*image), quarters);
    EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::XLarge));
}

TEST_F(ThumbnailCache, aThumbnailOfAnotherProgramIsUsedWhenItMatches) {
    const QByteArray path = document("photo.jpg");
    writeForeignThumbnail(thumbnailPath("normal", path), quarteredImage(128, 96), glibUri(path),
                          subjectOf(path).modified);
    const auto image = cache.lookup(subjectOf(path), ThumbnailFlavour::Normal);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(128, 96));
    EXPECT_EQ(quarterColours(*image), quarters);
}

TEST_F(ThumbnailCache, aChangedFileMissesItsThumbnail) {
    const QByteArray path = document("letter.pdf", "first words");
    // A fixed time in seconds, so the steps below can move it by exactly one second.
    setModified(path, 1'700'000'000);
    cache.store(subjectOf(path), quarteredImage(128, 128));
    ASSERT_TRUE(cache.lookup(subjectOf(path), ThumbnailFlavour::Normal));

    setModified(path, 1'700'000'001);
    EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::Normal));
    // Written again within the same second: the size tells.
    setModified(path, 1'700'000'000);
    document("letter.pdf", "other words, longer");
    // The time is set back after the write, so only the size differs from what was stored.
    setModified(path, 1'700'000'000);
    EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::Normal));
}

TEST_F(ThumbnailCache, whatIsNotAMatchingThumbnailIsAMiss) {
    const QByteArray path = document("letter.pdf");
    const QByteArray uri = glibUri(path);
    const qint64 modified = subjectOf(path).modified;
    const QByteArray target = thumbnailPath("normal", path);
    // The bytes of a matching thumbnail, kept for making the truncated, resized and linked cases.
    const QByteArray good = [&] {
        writeForeignThumbnail(target, quarteredImage(128, 128), uri, modified);
        return contentsOf(QFile::decodeName(target));
    }();
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"not a PNG", [&] { writeFile(QFile::decodeName(target), "GIF89a and then nothing"); }},
        {"a truncated PNG",
         [&] { writeFile(QFile::decodeName(target), good.left(good.size() / 2)); }},
        {"an empty file", [&] { writeFile(QFile::decodeName(target), ""); }},
        {"another file's URI",
         [&] { writeForeignThumbnail(target, quarteredImage(128, 128), uri + "x", modified); }},
        {"another time",
         [&] { writeForeignThumbnail(target, quarteredImage(128, 128), uri, modified - 1); }},
        {"no time",
         [&] {
             QImage image = quarteredImage(128, 128);
             image.setText("Thumb::URI", QString::fromLatin1(uri));
             image.save(QFile::decodeName(target), "PNG");
         }},
        {"larger than its flavour",
         [&] { writeForeignThumbnail(target, quarteredImage(300, 128), uri, modified); }},
        {"claiming 100,000 pixels a side",
         [&] { writeFile(QFile::decodeName(target), withClaimedSize(good, 100'000, 100'000)); }},
        {"a link to a matching thumbnail",
         [&] {
             const QByteArray elsewhere = QFile::encodeName(home.path()) + "/elsewhere.png";
             writeFile(QFile::decodeName(elsewhere), good);
             ASSERT_EQ(::symlink(elsewhere.constData(), target.constData()), 0);
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(target.constData(), 0600), 0); }},
        {"a folder", [&] { ASSERT_EQ(::mkdir(target.constData(), 0700), 0); }},
    };
    for (const auto& entry : cases) {
        // Before each case, unlink removes a file, FIFO or link left by the previous one and rmdir
        // removes a folder; the call that does not fit the leftover has no effect.
        SCOPED_TRACE(entry.what);
        ::unlink(target.constData());
        ::rmdir(target.constData());
        entry.make();
        EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::Normal));
    }
    // These are plain misses, so none of them may raise a notice.
    EXPECT_EQ(notices, QStringList());
}

TEST_F(ThumbnailCache, itsFoldersAreTheUsersAloneAndItsFilesTooWithNothingLeftBehind) {
    const QByteArray path = document("letter.pdf");
    // With the umask at 0, the modes checked below are the ones the cache sets itself rather than
    // ones narrowed by the umask.
    const mode_t previous = ::umask(0);
    cache.store(subjectOf(path), quarteredImage(256, 256));
    cache.recordFailure(subjectOf(path), "the reader stopped");
    ::umask(previous);

    // The thumbnails folder, each flavour written, the fail folder and its subfolder must all be
    // the user's alone.
    for (const QByteArray& folder : {QByteArray(), QByteArray("/normal"), QByteArray("/large"),
                                     QByteArray("/fail"), "/" + failFolder}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_EQ(modeOf(thumbnailsFolder() + folder), S_IFDIR | 0700);
    }
    // A 256 × 256 picture fills normal and large but not x-large, so these are the folders
    // expected to hold a file.
    for (const QByteArray& flavour : {QByteArray("normal"), QByteArray("large"), failFolder}) {
        SCOPED_TRACE(flavour.toStdString());
        EXPECT_EQ(modeOf(thumbnailPath(flavour, path)), S_IFREG | 0600);
        // Exactly one entry per folder shows that no temporary file was left beside the thumbnail
        // or record.
        EXPECT_EQ(entriesOf(QFile::decodeName(thumbnailsFolder() + '/' + flavour)).size(), 1);
    }
}

TEST_F(ThumbnailCache, aFolderThatIsNotTheUsersAloneIsNotUsedAndSaidOnce) {
    const QByteArray path = document("letter.pdf");
    const QByteArray otherPlace = QFile::encodeName(home.path()) + "/other";
    const struct {
        const char* what;
        QByteArray folder;
        std::function<void()> make;
    } cases[] = {
        {"thumbnails is a link", thumbnailsFolder(),
         [&] {
             writeForeignThumbnail(
                 otherPlace + "/normal/" + thumbnailPath("normal", path).split('/').back(),
                 quarteredImage(128, 128), glibUri(path), subjectOf(path).modified);
             ::mkdir(QFile::encodeName(home.path() + "/cache").constData(), 0700);
             ASSERT_EQ(::symlink(otherPlace.constData(), thumbnailsFolder().constData()), 0);
         }},
        {"a flavour is a link", thumbnailsFolder() + "/normal",
         [&] {
             writeForeignThumbnail(otherPlace + "/normal/x.png", quarteredImage(8, 8), "", 0);
             writeForeignThumbnail(thumbnailsFolder() + "/large/x.png", quarteredImage(8, 8), "",
                                   0);
             ASSERT_EQ(::symlink((otherPlace + "/normal").constData(),
                                 (thumbnailsFolder() + "/normal").constData()),
                       0);
         }},
        {"thumbnails is open to others", thumbnailsFolder(),
         [&] {
             writeForeignThumbnail(thumbnailPath("normal", path), quarteredImage(128, 128),
                                   glibUri(path), subjectOf(path).modified);
             ASSERT_EQ(::chmod(thumbnailsFolder().constData(), 0755), 0);
         }},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Each case starts with neither the cache folder nor the other place, so links and modes
        // from an earlier case do not carry over.
        QDir(home.path() + "/cache").removeRecursively();
        QDir(QFile::decodeName(otherPlace)).removeRecursively();
        QStringList told;
        // This cache is made before the case prepares its folders, so it must refuse the bad
        // folder when it uses it, not only when it is made.
        const content::ThumbnailCache refusing(
            [&](const QString& message) { told.append(message); });
        entry.make();
        const QString linkedFolder = QFile::decodeName(otherPlace + "/normal");
        // The linked folder's entries before use, to prove afterwards that nothing was written
        // through the link.
        const QStringList linkedBefore = entriesOf(linkedFolder);

        EXPECT_FALSE(refusing.lookup(subjectOf(path), ThumbnailFlavour::Normal));
        refusing.store(subjectOf(path), quarteredImage(128, 128));
        refusing.recordFailure(subjectOf(path), "broken");
        EXPECT_FALSE(refusing.lookup(subjectOf(path), ThumbnailFlavour::Normal));
        EXPECT_EQ(entriesOf(linkedFolder), linkedBefore) << "nothing written through the link";
        // Lookup, store, recordFailure and lookup again must raise a single notice, and it must
        // name the refused folder in quotes.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains('"' + QFile::decodeName(entry.folder) + '"'))
            << told[0].toStdString();
    }
}

TEST_F(ThumbnailCache, aRecordedFailureHoldsUntilTheFileChanges) {
    const QByteArray path = document("hostile.pdf");
    setModified(path, 1'700'000'000);
    EXPECT_FALSE(cache.failureOf(subjectOf(path)));

    // A reason with non-ASCII characters and spaces must come back unchanged.
    const QString reason = "the reader ran out of memory on «page 3»";
    cache.recordFailure(subjectOf(path), reason);
    EXPECT_EQ(cache.failureOf(subjectOf(path)), reason);
    EXPECT_FALSE(cache.lookup(subjectOf(path), ThumbnailFlavour::Normal));
    EXPECT_TRUE(QFile::exists(QFile::decodeName(thumbnailPath(failFolder, path))));
    // The record is an image file the desktop's readers take: URI and time in tEXt.
    const QImage record(QFile::decodeName(thumbnailPath(failFolder, path)));
    EXPECT_EQ(record.text("Thumb::URI"), QString::fromLatin1(glibUri(path)));
    EXPECT_EQ(record.text("Thumb::MTime"), "1700000000");

    // A new modification time means the file changed, so the record no longer applies.
    setModified(path, 1'700'000'100);
    EXPECT_FALSE(cache.failureOf(subjectOf(path)));
    EXPECT_EQ(notices, QStringList());
}

} // namespace
} // namespace quillox::testing
