#include "fake_desktop.h"
#include "platform/desktop_default_program.h"
#include "platform/desktop_open.h"
#include "platform/user_error.h"
#include "temp_home.h"
#include "test_files.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace {

using quillox::platform::defaultProgramFor;
using quillox::platform::openWithDesktop;
using quillox::platform::UserError;
using quillox::testing::FakeDesktop;
using quillox::testing::TempHome;
using quillox::testing::writeFile;

QString refusal(const std::function<void()>& open) {
    try {
        open();
    } catch (const UserError& error) {
        return QString::fromStdString(error.what());
    }
    return {};
}

struct Desktop {
    const char* name;
    std::function<void(FakeDesktop&)> setUp;
};

// Quillox takes whatever it is handed as a new file to file: a document of a type that the
// desktop would open with Quillox itself, or with nothing, is refused, saying how to set a
// program, and never handed over.
TEST(OpenWithDesktop, NeverHandsADocumentToQuilloxItself) {
    const Desktop desktops[] = {
        {"no program for the type", [](FakeDesktop&) {}},
        {"only Quillox takes the type",
         [](FakeDesktop& desktop) {
             desktop.addProgram("quillox.desktop", "application/pdf;text/plain;");
         }},
        {"Quillox chosen over another program",
         [](FakeDesktop& desktop) {
             desktop.addProgram("viewer.desktop", "text/plain;");
             desktop.addProgram("quillox.desktop", "text/plain;");
             desktop.setDefault("text/plain", "quillox.desktop;viewer.desktop;");
         }},
    };
    for (const Desktop& kind : desktops) {
        SCOPED_TRACE(kind.name);
        TempHome home;
        FakeDesktop desktop;
        kind.setUp(desktop);
        const QString document = home.path() + "/Invoice11.12.2026.09.30.txt";
        writeFile(document, "Invoice");
        const QString said = refusal([&] { openWithDesktop(document); });
        EXPECT_TRUE(said.startsWith("No program other than Quillox is set to open .txt files. "))
            << said.toStdString();
        EXPECT_TRUE(said.contains("xdg-mime default PROGRAM.desktop text/plain"))
            << said.toStdString();
        // A stored name without an extension ends in the minute of its filing: the type is
        // named by its description.
        const QString bare = home.path() + "/Invoice11.12.2026.09.30";
        writeFile(bare, "Invoice");
        EXPECT_TRUE(refusal([&] { openWithDesktop(bare); })
                        .startsWith("No program other than Quillox is set to open plain text "
                                    "document files. "));
    }
}

TEST(OpenWithDesktop, AsksTheDesktopForTheTypesProgram) {
    TempHome home;
    FakeDesktop desktop;
    desktop.addProgram("quillox.desktop", "application/pdf;text/plain;");
    desktop.addProgram("viewer.desktop", "text/plain;");
    EXPECT_EQ(defaultProgramFor("application/pdf"), "quillox.desktop");
    EXPECT_EQ(defaultProgramFor("image/x-nothing-opens-this"), "");
    desktop.setDefault("text/plain", "viewer.desktop;quillox.desktop;");
    EXPECT_EQ(defaultProgramFor("text/plain"), "viewer.desktop");
}

} // namespace
