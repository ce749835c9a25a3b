/*
 * Tests checkFileToFile over a temporary folder. It must accept an ordinary file, whether named
 * directly or reached through a symbolic link. It must refuse a missing path, a dangling link, a
 * folder, a named pipe and an unreadable file with a UserError whose message names the path and
 * the reason.
 */
#include "platform/file_to_file.h"
#include "platform/user_error.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using quillox::platform::checkFileToFile;
using quillox::platform::UserError;
using quillox::testing::writeFile;

// Turns the check into a string: empty when it did not throw, so an empty expected reason in the
// cases below means the file is accepted.
QString refusal(const QString& path) {
    try {
        checkFileToFile(path);
    } catch (const UserError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

// What filing could not copy is told when the file arrives, with the reason.
TEST(FileToFile, RefusesWhatFilingCouldNotCopy) {
    QTemporaryDir dir;
    const QString path = dir.path();
    writeFile(path + "/letter.pdf", "letter");
    writeFile(path + "/locked.pdf", "locked");
    // Mode 0 takes away every permission, so only a process running as the superuser can still
    // open the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path + "/locked.pdf").constData(), 0), 0);
    ASSERT_TRUE(QDir(path).mkdir("scans"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path + "/pipe").constData(), 0600), 0);
    // The link's target is never written, so following the link finds nothing.
    ASSERT_TRUE(QFile::link(path + "/gone.pdf", path + "/dangling.pdf"));
    ASSERT_TRUE(QFile::link(path + "/letter.pdf", path + "/link.pdf"));

    struct Case {
        QString name;
        QString why;
    };
    const Case cases[] = {
        {"letter.pdf", {}},
        {"link.pdf", {}},
        {"missing.pdf", "it does not exist"},
        {"dangling.pdf", "it does not exist"},
        {"scans", "it is a folder"},
        {"pipe", "it is not an ordinary file"},
        // The superuser reads any file.
        {"locked.pdf", ::geteuid() == 0 ? QString() : "it cannot be read: Permission denied"},
    };
    for (const Case& item : cases) {
        const QString file = path + "/" + item.name;
        EXPECT_EQ(refusal(file), item.why.isEmpty() ? QString()
                                                    : "The file \"" + file +
                                                          "\" cannot be filed: " + item.why + ".");
    }
}

} // namespace
