/*
 * Tests FileDigestReading, which reads a file and gives its SHA-256 digest and size, with
 * bytesRead() showing progress and waitFor() telling whether the reading has ended within the
 * wait. After digest() returns, waitFor(0) already reports the end, so digest() returns only once
 * the whole file has been read. A path that cannot be read must end in a UserError naming the path
 * and the reason. Destroying a reading of a huge file part way must return without the whole file
 * having been read.
 */
#include "platform/file_digest_reading.h"
#include "platform/user_error.h"
#include "test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

using quillox::platform::FileDigestReading;
using quillox::platform::UserError;

class FileDigestReadingTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
};

// Several chunks, so that the progress is told on the way and the last chunk is a part one.
TEST_F(FileDigestReadingTest, GivesTheDigestOfTheBytesAndItsSize) {
    const QByteArray bytes = quillox::testing::patternBytes(3 * 1024 * 1024 + 17);
    quillox::testing::writeFile(path("scan.pdf"), bytes);
    FileDigestReading reading(path("scan.pdf"));
    const auto digest = reading.digest();
    EXPECT_TRUE(reading.waitFor(std::chrono::milliseconds(0)));
    // The digest is held as a hex string, so it is compared against Qt's lowercase hex of the same
    // bytes.
    EXPECT_EQ(QByteArray::fromStdString(digest.sha256),
              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(digest.size, bytes.size());
    EXPECT_EQ(reading.bytesRead(), bytes.size());
    EXPECT_EQ(reading.size(), bytes.size());
}

TEST_F(FileDigestReadingTest, AFileThatCannotBeReadEndsTheReadingWithItsReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const struct {
        QString name;
        QString reason;
    } cases[] = {{"missing.pdf", "No such file or directory"},
                 {"folder", "it is not an ordinary file"}};
    for (const auto& [name, reason] : cases) {
        FileDigestReading reading(path(name));
        try {
            reading.digest();
            ADD_FAILURE() << name.toStdString();
        } catch (const UserError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      "The file \"" + path(name) + "\" could not be read: " + reason + ".");
        }
    }
}

// A window that moves on to another file drops the reading of a large one half way.
TEST_F(FileDigestReadingTest, AReadingDroppedHalfWayStopsItsThread) {
    QFile large(path("large.bin"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // 1 << 33 bytes is 8 GiB, far more than the reading can get through before the checks below
    // run.
    ASSERT_TRUE(large.resize(qint64(1) << 33)); // sparse: read without touching the disk
    large.close();
    auto reading = std::make_unique<FileDigestReading>(path("large.bin"));
    // Waits until the first bytes are counted, so the reading is dropped only after it has really
    // started.
    while (reading->bytesRead() == 0)
        reading->waitFor(std::chrono::milliseconds(1));
    EXPECT_FALSE(reading->waitFor(std::chrono::milliseconds(0)));
    reading.reset();
}

} // namespace
