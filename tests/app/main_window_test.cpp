/*
 * Tests for the main window and the About box that drive the program's shared windows inside an
 * AppRun over a fresh TestHome. Each test reaches widgets by object name through control<>, acts
 * on them with clicks, keys or drops, and checks which windows end up visible. Most tests also
 * check that home.errors stayed empty, since errors shown to the user are collected there. A _data
 * slot supplies the rows that the slot of the same name runs once each.
 */
#include "main_window_test.h"

#include "app/tf_about.h"
#include "app/tf_main.h"
#include "app_run.h"
#include "filing/tf_edit_doc.h"
#include "filing/tf_new_dir.h"
#include "filing/tf_new_doc.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "scan/tf_scan.h"
#include "temp_home.h"
#include "test_files.h"
#include "url_recorder.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWhatsThis>

using quillox::testing::TempHome;

// The rows pin the drop picture's inside to x 5..157 and y 6..204. Each edge row sits one pixel
// outside it, for example x 4 just left of the first inside x 5 and y 205 just below the last
// inside y 204, so a drop is taken only strictly inside.
void MainWindowTest::aDropCountsOnlyStrictlyInsideTheDropPicture_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("taken");
    QTest::newRow("first point inside") << QPoint(5, 6) << true;
    QTest::newRow("last point inside") << QPoint(157, 204) << true;
    QTest::newRow("left edge") << QPoint(4, 100) << false;
    QTest::newRow("top edge") << QPoint(80, 5) << false;
    QTest::newRow("right edge") << QPoint(158, 100) << false;
    QTest::newRow("bottom edge") << QPoint(80, 205) << false;
    QTest::newRow("scan picture") << QPoint(240, 100) << false;
    QTest::newRow("browse picture") << QPoint(400, 100) << false;
    QTest::newRow("margin") << QPoint(1, 1) << false;
}

void MainWindowTest::aDropCountsOnlyStrictlyInsideTheDropPicture() {
    QFETCH(QPoint, point);
    QFETCH(bool, taken);
    TestHome home;
    AppRun run(home);
    const QString letter = home.path() + "/letter.pdf";
    quillox::testing::writeFile(letter, "letter");
    // A taken drop hands over to the new document window and hides the main one; a refused drop
    // changes neither window.
    dropFiles(fMain, point, {letter});
    QCOMPARE(fNewDoc->isVisible(), taken);
    QCOMPARE(fMain->isVisible(), !taken);
    // A drop not taken leaves the new document window without a file when it shows.
    fNewDoc->show();
    QCOMPARE(control<QLineEdit>(fNewDoc, "ePath")->text(), taken ? letter : QString());
    QVERIFY(home.errors.isEmpty());
}

// The toolkit's text of such a name names another file, or none: the drop is refused with the
// true reason, and the main window stays.
void MainWindowTest::aDroppedFileWhoseNameIsNotTextIsRefused() {
    TestHome home;
    AppRun run(home);
    // The bytes FF and FE are not valid UTF-8. The expected message therefore shows each of them
    // as the replacement character U+FFFD.
    dropUrls(fMain, {80, 100}, {QUrl::fromEncoded("file:///tmp/%FF%FE.pdf")});
    QCOMPARE(home.errors, QStringList({"The file \"/tmp/\uFFFD\uFFFD.pdf\" cannot be filed: its "
                                       "name is not valid text; rename it and file it again."}));
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());
}

void MainWindowTest::aDropTakesTheFirstFileWholeAndEmptiesTheForm() {
    TestHome home;
    AppRun run(home);
    // A filing cancelled leaves what was typed.
    fNewDoc->show();
    // These fields are filled and then cancelled so that the later drop has left-over text it must
    // clear.
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("left over");
    control<QLineEdit>(fNewDoc, "eDescription")->setText("left over");
    control<QLineEdit>(fNewDoc, "eTagWords")->setText("left over");
    fNewDoc->bCancelClick();
    // A 150-character folder and a 150-character name make a long path, which checks that the
    // first file's path is kept whole.
    const QString longPath =
        home.path() + "/" + QString(150, 'a') + "/" + QString(150, 'b') + ".pdf";
    QVERIFY(QDir().mkpath(QFileInfo(longPath).path()));
    for (const QString& path : {longPath, home.path() + "/second.pdf", home.path() + "/third.pdf"})
        quillox::testing::writeFile(path, "a document");
    // Three files are dropped, but only the first reaches the path field.
    dropFiles(fMain, {50, 50}, {longPath, home.path() + "/second.pdf", home.path() + "/third.pdf"});
    QCOMPARE(control<QLineEdit>(fNewDoc, "ePath")->text(), longPath);
    for (const QLineEdit* field :
         {control<QLineEdit>(fNewDoc, "eDocumentName"), control<QLineEdit>(fNewDoc, "eDescription"),
          control<QLineEdit>(fNewDoc, "eTagWords")})
        QVERIFY(field->text().isEmpty());
}

void MainWindowTest::thePicturesCarryTheirHintsAndPointers() {
    TestHome home;
    AppRun run(home);
    // The tooltips carry a literal "\n\r" break, and the comparison is exact.
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iDropBotButton")->toolTip(),
             QString("Drag your documents\n\rhere to start filing!"));
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iScanBotButton")->toolTip(),
             QString("Click here to start\n\rscanning a document!"));
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iBrowseBotButton")->toolTip(),
             QString("Click here to browse\n\ryour documents!"));
    // The main window and the drop picture both show the drag-copy pointer, while the two
    // clickable pictures show a pointing hand.
    QCOMPARE(fMain->cursor().shape(), Qt::DragCopyCursor);
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iDropBotButton")->cursor().shape(),
             Qt::DragCopyCursor);
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iScanBotButton")->cursor().shape(),
             Qt::PointingHandCursor);
    QCOMPARE(control<quillox::widgets::PictureButton>(fMain, "iBrowseBotButton")->cursor().shape(),
             Qt::PointingHandCursor);
    for (auto* picture : {control<quillox::widgets::PictureButton>(fMain, "iDropBotButton"),
                          control<quillox::widgets::PictureButton>(fMain, "iScanBotButton"),
                          control<quillox::widgets::PictureButton>(fMain, "iBrowseBotButton")}) {
        // Each picture must be the full 677 by 866 image with transparency.
        QCOMPARE(picture->Picture().size(), QSize(677, 866));
        QVERIFY(picture->Picture().hasAlphaChannel());
    }
}

void MainWindowTest::theHelpButtonAndF1ShowTheAboutBox() {
    TestHome home;
    AppRun run(home);
    // What the toolkit sends when the title bar's help button is pressed.
    QEvent help(QEvent::EnterWhatsThisMode);
    // The event goes to the application object rather than to a window. The About box must open
    // without What's This mode being entered.
    QApplication::sendEvent(qApp, &help);
    QVERIFY(fAbout->isVisible());
    QVERIFY(fMain->isVisible());
    QVERIFY(!QWhatsThis::inWhatsThisMode());

    fAbout->close();
    QVERIFY(!fAbout->isVisible());
    QVERIFY(fMain->isVisible());
    // After the box is closed, F1 on the main window opens it again.
    QTest::keyClick(fMain, Qt::Key_F1);
    QVERIFY(fAbout->isVisible());
}

void MainWindowTest::theAboutBoxOpensTheSupportPage() {
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    fAbout->show();
    QCOMPARE(control<QPushButton>(fAbout, "Button1")->text(), QString("Help, Tech Support"));
    control<QPushButton>(fAbout, "Button1")->click();
    // UrlRecorder captures the URL the button asks the desktop to open, so the test can check it.
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl(quillox::app::supportPage)}));
    // The picture keeps its proportions whatever the box's size.
    QCOMPARE(control<quillox::widgets::PictureButton>(fAbout, "Image1")->Picture().size(),
             QSize(886, 663));
    // 500 by 700 has a different shape from 886 by 663. The widget fills the whole box, while its
    // picture stays at its own size.
    fAbout->resize(500, 700);
    QCOMPARE(control<quillox::widgets::PictureButton>(fAbout, "Image1")->size(), QSize(500, 700));
}

namespace {

// Shown and made the active window, as the user's click or the window manager makes it.
void activate(QWidget& window) {
    // Activation can arrive late from the window manager, so QTRY_COMPARE waits until the
    // application reports this window as active.
    window.show();
    window.raise();
    window.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

// Where the window's keys go.
QWidget* keyTarget(QWidget& window) {
    // When nothing in the window has focus, keys are sent to the window itself.
    return window.focusWidget() ? window.focusWidget() : &window;
}

} // namespace

void MainWindowTest::f1ShowsTheAboutBoxFromEveryWindowAndEscapeClosesIt_data() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"main", "new document", "browse", "search", "move", "scan preview",
                               "About", "new folder", "edit"})
        QTest::newRow(window) << QString(window);
}

void MainWindowTest::f1ShowsTheAboutBoxFromEveryWindowAndEscapeClosesIt() {
    QFETCH(QString, window);
    TestHome home;
    AppRun run(home);
    // The row name picks which of the program's windows leads.
    const QMap<QString, QWidget*> windows{
        {"main", fMain},     {"new document", fNewDoc}, {"browse", fBrowse},
        {"search", fSearch}, {"move", fMoveDoc},        {"scan preview", fScan},
        {"About", fAbout},   {"new folder", fNewDir},   {"edit", fEditDoc}};
    QWidget& leading = *windows[window];
    // The new folder dialog is modal over its opener, as its showing makes it.
    if (&leading == fNewDir)
        fNewDir->setWindowModality(Qt::ApplicationModal);
    activate(leading);
    // The key goes to whatever widget has focus, so F1 must work from any focused control.
    QTest::keyClick(keyTarget(leading), Qt::Key_F1);
    QVERIFY(fAbout->isVisible());
    // Over a modal dialog the box takes the keys and clicks only as the modal window on top.
    if (QApplication::activeModalWidget())
        QCOMPARE(QApplication::activeModalWidget(), fAbout);
    QVERIFY(leading.isVisible());
    // The test waits for the box to become active so that Escape reaches it and not the leading
    // window.
    QVERIFY(QTest::qWaitForWindowActive(fAbout));
    QTest::keyClick(keyTarget(*fAbout), Qt::Key_Escape);
    QVERIFY(!fAbout->isVisible());
    QVERIFY(home.errors.isEmpty());
}

void MainWindowTest::theKeyboardWalksAndClicksThePictures_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// Tab leads from picture to picture and round again, a frame showing which one has the
// focus; Return or Space clicks it.
void MainWindowTest::theKeyboardWalksAndClicksThePictures() {
    QFETCH(int, key);
    TestHome home;
    AppRun run(home);
    using quillox::widgets::PictureButton;
    const QList<PictureButton*> pictures{control<PictureButton>(fMain, "iDropBotButton"),
                                         control<PictureButton>(fMain, "iScanBotButton"),
                                         control<PictureButton>(fMain, "iBrowseBotButton")};
    activate(*fMain);
    QTest::keyClick(keyTarget(*fMain), Qt::Key_Tab);
    // This is -1 when the first Tab lands on something other than a picture, which fails the next
    // check.
    const auto first = pictures.indexOf(QApplication::focusWidget());
    QVERIFY(first >= 0);
    for (int step = 1; step <= 4; ++step) {
        QTest::keyClick(keyTarget(*fMain), Qt::Key_Tab);
        // Focus wraps round the three pictures. For example, with first 2, step 1 gives index 0;
        // four steps go once round and one further.
        QCOMPARE(QApplication::focusWidget(), pictures[(first + step) % 3]);
        for (PictureButton* picture : pictures) {
            // A picture counts as framed when its pixel at x 0, y 100 has the palette's highlight
            // colour. Only the focused picture may be framed.
            const bool framed = picture->grab().toImage().pixelColor(0, 100) ==
                                picture->palette().color(QPalette::Highlight);
            QCOMPARE(framed, picture->hasFocus());
        }
    }
    // Up to three Tabs bring focus to the browse picture, which is then pressed with the row's
    // key.
    for (int step = 0; step < 3 && !pictures[2]->hasFocus(); ++step)
        QTest::keyClick(keyTarget(*fMain), Qt::Key_Tab);
    QTest::keyClick(pictures[2], static_cast<Qt::Key>(key));
    QVERIFY(fBrowse->isVisible());
    QVERIFY(!fMain->isVisible());
}

void MainWindowTest::theAboutBoxShowsTheProgramsVersionAndItsButtonAtAnySize_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("button");
    // The button keeps its 105 by 25 size and stays 6 pixels from the picture's right edge and 3
    // from its bottom. As designed, 886-775-105 is 6 and 663-635-25 is 3. At half size,
    // 443-332-105 is 6 and 331-303-25 is 3.
    QTest::newRow("as designed") << QSize(886, 663) << QRect(775, 635, 105, 25);
    QTest::newRow("half, as fitted to a small screen")
        << QSize(443, 331) << QRect(332, 303, 105, 25);
    // At 500 by 700, the picture fits to 500 wide and about 374 high, centred so its bottom lies
    // near y 537. 509+25 then leaves the same 3 pixels, and 500-389-105 leaves 6.
    QTest::newRow("tall") << QSize(500, 700) << QRect(389, 509, 105, 25);
}

// The version is the program's own, lettered on the picture where it is shown, and the button
// stays on the picture's plain corner, within the box.
void MainWindowTest::theAboutBoxShowsTheProgramsVersionAndItsButtonAtAnySize() {
    QFETCH(QSize, size);
    QFETCH(QRect, button);
    TestHome home;
    AppRun run(home);
    fAbout->show();
    fAbout->resize(size);
    QCOMPARE(fAbout->size(), size);
    const auto* version = control<QLabel>(fAbout, "lVersion");
    QCOMPARE(version->text(), QString("Version " QUILLOX_VERSION));
    QVERIFY(version->isVisible());
    // This is where the picture is drawn: the designed size scaled to fit the box with its
    // proportions kept, then centred in the box.
    QRect picture(QPoint(), QSize(886, 663).scaled(size, Qt::KeepAspectRatio));
    picture.moveCenter(fAbout->rect().center());
    const QRect versionArea(version->mapTo(fAbout, QPoint()), version->size());
    QVERIFY2(picture.contains(versionArea), qPrintable(QString("%1,%2 %3x%4")
                                                           .arg(versionArea.x())
                                                           .arg(versionArea.y())
                                                           .arg(versionArea.width())
                                                           .arg(versionArea.height())));
    // The lettered text must fit the label's width, so the version is not cut off.
    QVERIFY(version->fontMetrics().horizontalAdvance(version->text()) <= versionArea.width());
    QCOMPARE(control<QPushButton>(fAbout, "Button1")->geometry(), button);
}

void MainWindowTest::theBrowsePictureHandsOverToTheBrowseWindow() {
    TestHome home;
    AppRun run(home);
    // Clicking the browse picture hides the main window and shows the browse window as a top-level
    // window.
    click(control<quillox::widgets::PictureButton>(fMain, "iBrowseBotButton"));
    QVERIFY(!fMain->isVisible());
    QVERIFY(fBrowse->isVisible());
    QVERIFY(fBrowse->topLevel());
}
