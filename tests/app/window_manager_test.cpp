#include "window_manager_test.h"

#include "app/tf_main.h"
#include "app_run.h"
#include "fake_manager.h"
#include "retrieval/tf_browse.h"
#include "scan/tf_scan.h"
#include "scan/twain/twain_component.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// What the window manager says on the root window about the property.
QString rootProperty(const QString& name) {
    QProcess xprop;
    xprop.start("xprop", {"-root", "-notype", name});
    return xprop.waitForFinished(5000) ? QString::fromLatin1(xprop.readAllStandardOutput())
                                       : QString();
}

// The program's windows as the window manager stacks them, lowest first.
QList<WId> stacking() {
    QList<WId> windows;
    const QString answer = rootProperty("_NET_CLIENT_LIST_STACKING");
    for (const auto& match : QRegularExpression("0x[0-9a-f]+").globalMatch(answer))
        windows.append(match.captured().toULongLong(nullptr, 16));
    return windows;
}

// The window the window manager has made the active one, or 0.
WId activeWindow() {
    const auto match = QRegularExpression("0x[0-9a-f]+").match(rootProperty("_NET_ACTIVE_WINDOW"));
    return match.hasMatch() ? match.captured().toULongLong(nullptr, 16) : 0;
}

bool isAbove(const QWidget& upper, const QWidget& lower) {
    const QList<WId> windows = stacking();
    const auto lowerAt = windows.indexOf(lower.winId());
    return lowerAt >= 0 && windows.indexOf(upper.winId()) > lowerAt;
}

// The browse window put over the preview, as a user's click on it does.
void coverThePreview() {
    fBrowse->show();
    fBrowse->raise();
    fBrowse->activateWindow();
    // Once active, the window manager has done all it does for the browse window's showing.
    QTRY_VERIFY(fBrowse->isActiveWindow());
    QTRY_VERIFY(isAbove(*fBrowse, *fScan));
}

// The driver's own window of the scripted manager, once it shows.
QWidget* driverWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Fake Driver" && window->isVisible())
            return window;
    return nullptr;
}

// The driver's window is the active one, standing in front of the preview.
bool driverLeads() {
    const QWidget* driver = driverWindow();
    return driver && activeWindow() == driver->winId() && isAbove(*driver, *fScan);
}

} // namespace

void WindowManagerTest::initTestCase() {
    if (QApplication::platformName() != "xcb" ||
        !rootProperty("_NET_SUPPORTED").contains("_NET_CLIENT_LIST_STACKING"))
        QFAIL("This test needs an X server with a window manager that keeps the stacking list.");
}

void WindowManagerTest::thePreviewsOuterSizeHoldsAtEveryShowing() {
    TestHome home;
    AppRun run(home);
    for (int showing = 1; showing <= 2; ++showing) {
        fScan->show();
        QTRY_VERIFY(fScan->frameGeometry().size() != fScan->size());
        QTRY_COMPARE(fScan->frameGeometry().size(), QSize(690, 900));
        fScan->hide();
    }
}

// A second scan, or a page arriving, brings the preview up even when it is already visible.
void WindowManagerTest::theVisiblePreviewComesToTheFront() {
    TestHome home;
    AppRun run(home);
    fScan->show();
    coverThePreview();
    emit fMain->scanStarted();
    QTRY_VERIFY(isAbove(*fScan, *fBrowse));

    coverThePreview();
    const QString scanFile = home.path() + "/page.bmp";
    QImage page(20, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    QVERIFY(page.save(scanFile));
    emit fMain->pageScanned(page, scanFile);
    QTRY_VERIFY(isAbove(*fScan, *fBrowse));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

void WindowManagerTest::theScannersWindowStaysInFrontOfThePreview_data() {
    QTest::addColumn<long>("dialog");
    QTest::addColumn<bool>("previewUp");
    QTest::newRow("opening at once") << 1L << false;
    QTest::newRow("opening after a while") << 700L << false;
    QTest::newRow("opening at once, the preview up") << 1L << true;
    QTest::newRow("opening after a while, the preview up") << 700L << true;
}

// The preview shows, or comes up, while the scanner's own window opens, at once or a while
// later; that window, with the scanner's settings and its Scan button, keeps the activation and
// the front.
void WindowManagerTest::theScannersWindowStaysInFrontOfThePreview() {
    QFETCH(long, dialog);
    QFETCH(bool, previewUp);
    TestHome home;
    AppRun run(home);
    FakeManager fake;
    fake.AddSource("Flatbed One");
    fake.Set("ready", 0);
    fake.Set("dialog", dialog);
    if (previewUp) {
        fScan->show();
        QTRY_COMPARE(activeWindow(), fScan->winId());
    }
    fMain->raise();
    fMain->activateWindow();
    QTRY_COMPARE(activeWindow(), fMain->winId());
    fMain->CreateTwain().SetLibraryFolders({FakeManager::folder()});
    whenModalShows([](QWidget& shown) { return shown.windowTitle() == "Select Source"; },
                   [](QWidget& shown) {
                       shown.findChild<QComboBox*>()->setCurrentIndex(0);
                       static_cast<QDialog&>(shown).accept();
                   });
    click(control<quillox::widgets::PictureButton>(fMain, "iScanBotButton"));
    QVERIFY(fScan->isVisible());
    QTRY_VERIFY(driverLeads());
    // The preview is framed and painted by now; nothing of its showing is left to come.
    QTRY_VERIFY(fScan->frameGeometry().size() != fScan->size());
    QTest::qWait(1000);
    QVERIFY(driverLeads());
    QVERIFY(isAbove(*fScan, *fMain));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}
