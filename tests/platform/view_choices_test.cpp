// The remembered view choices, in a settings file of a temporary home.
#include "platform/user_error.h"
#include "platform/view_choices.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quillox::platform;

namespace {

void writeSettings(const QString& home, const QByteArray& text) {
    QDir(home).mkpath("config/Quillox");
    QFile file(home + "/config/Quillox/quillox.conf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(ViewChoices, AChoiceMadeIsReadBackInTheNextRun) {
    quillox::testing::TempHome home;
    EXPECT_TRUE(rememberedChoice("browse/previewShown", true));
    rememberChoice("browse/previewShown", false);
    EXPECT_FALSE(rememberedChoice("browse/previewShown", true));
    EXPECT_TRUE(rememberedChoice("search/previewShown", true));
}

// The file is the user's to edit: what it holds that is no choice counts as none.
TEST(ViewChoices, WhatTheFileHoldsThatIsNoChoiceReadsAsTheDefault) {
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"[browse]\npreviewShown=false\n", false},
        {"[browse]\npreviewShown=true\n", true},
        {"[browse]\npreviewShown=maybe\n", true},
        {"[browse]\npreviewShown=1, 2\n", true},
        {"\x01\xff[[[=\n", true},
    };
    for (const auto& c : cases) {
        quillox::testing::TempHome home;
        writeSettings(home.path(), c.text);
        EXPECT_EQ(rememberedChoice("browse/previewShown", true), c.read) << c.text;
    }
}

TEST(ViewChoices, AChoiceThatCannotBeKeptIsAnError) {
    quillox::testing::TempHome home;
    // A file where the program's configuration folder should be.
    QDir(home.path()).mkpath("config");
    QFile blocker(home.path() + "/config/Quillox");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(rememberChoice("browse/previewShown", false), UserError);
}
