/*
 * Drives the browse window through its real controls, in a fresh temporary home for each test.
 * Each test files a sample folder tree and documents, shows the window, and acts on it by clicking
 * tiles, buttons and menu items or pressing keys. It then compares the window's title, tiles, grid
 * rows, the questions asked and the store's document names. Boxes and dialogs are answered by
 * helpers such as answerBox, chooseMenuItem and answerSaveDialog, which are always called before
 * the action that shows them. fBrowse, fMain, fMoveDoc and dmData belong to the run, so each test
 * declares its TestHome and AppRun first. home.errors shows whether anything went to the error
 * box.
 */
#include "browse_window_test.h"

#include "app/tf_main.h"
#include "app_run.h"
#include "fake_desktop.h"
#include "platform/handler_guard.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "standard_error_capture.h"
#include "store/misc_ops.h"
#include "store/tdm_data.h"
#include "store_damage.h"
#include "temp_home.h"
#include "url_recorder.h"
#include "widgets/artwork.h"
#include "widgets/captioned_image.h"
#include "widgets/dataset_grid.h"
#include "widgets/folder_tree_view.h"
#include "widgets/picture_button.h"
#include "widgets/tile_flow_panel.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTest>

using quillox::testing::TempHome;
using quillox::widgets::TCaptionedImage;

namespace {

// The title at the top level. Deeper levels append the folder path in brackets, for example " (A
// FOLDER - B SUBFOLDER - C SUBFOLDER)".
const QString caption = "Quillox - View your documents here!";

// Collects the caption of every tile the panel counts, in panel order. tileCount includes tiles
// not yet made into widgets, as the thousand-folder test relies on.
QStringList tileCaptions() {
    const auto* panel = control<quillox::widgets::TileFlowPanel>(fBrowse, "FlowPanel1");
    QStringList captions;
    for (int index = 0; index < panel->tileCount(); ++index)
        captions << panel->tileAt(index).caption;
    return captions;
}

// A tree of three levels with documents in the first two.
void fileTheSampleTree(const TempHome& home) {
    // Each row is a name, a parent ("-" is the top level) and, where given, a picture number. The
    // first test checks A FOLDER's 3 against folderIcons()[3].
    addFolderRow("A FOLDER", "-", 3);
    addFolderRow("X FOLDER", "-");
    addFolderRow("B SUBFOLDER", "A FOLDER", 7);
    addFolderRow("C SUBFOLDER", "B SUBFOLDER");
    // Deep is filed in B SUBFOLDER, so A FOLDER's grid lists only Invoice and Receipt, and the
    // store holds three documents in all.
    fileSample(home, "Invoice", "A FOLDER", "TAX", {2014, 3, 8});
    fileSample(home, "Receipt", "A FOLDER", "BANK", {2014, 4, 1});
    fileSample(home, "Deep", "B SUBFOLDER", "TAX", {2014, 5, 2});
}

} // namespace

// Opening from the main window's browse button shows the top level. Only the folders whose parent
// is "-" appear, and neither Up nor Delete is shown.
void BrowseWindowTest::showItemsBuildsTheLevelAndItsCaptions() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fMain->iBrowseBotButtonClick();

    QCOMPARE(fBrowse->windowTitle(), caption);
    QCOMPARE(control<QLabel>(fBrowse, "Label1")->text(), QString("Documents:"));
    QVERIFY(!control<quillox::widgets::PictureButton>(fBrowse, "iUpButton")->isVisible());
    QVERIFY(!control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton")->isVisible());
    QCOMPARE(tileCaptions(), QStringList({"A FOLDER", "X FOLDER"}));
    // Building the level leaves the folders table past its last row with no filter on.
    QVERIFY(dmData->tFolders.Eof());
    QVERIFY(!dmData->tFolders.Filtered());

    // The icon stands on the panel: its see-through parts show nothing, its middle shows.
    const QImage shown = browseTile("X FOLDER")->Image()->Picture();
    const QImage blank = quillox::artwork::blankSheet();
    // Tiles are 100 by 100, so (0, 99) is the bottom-left corner, where the icon is see-through.
    QCOMPARE(shown.size(), QSize(100, 100));
    QCOMPARE(qAlpha(shown.pixel(0, 99)), 0);
    QCOMPARE(shown.pixel(50, 50), blank.pixel(50, 50));
    // A FOLDER's picture number 3 picks which folder icon is drawn on its tile.
    QCOMPARE(browseTile("A FOLDER")->Image()->Picture().pixel(50, 50),
             quillox::artwork::folderIcons()[3].pixel(50, 50));
    QCOMPARE(browseTile("A FOLDER")->cursor().shape(), Qt::PointingHandCursor);

    // Showing a deep folder directly builds its whole path from the root, joined with " - ", into
    // both the title and the label. It also leaves the folders table on that folder's row.
    fBrowse->showItems("C SUBFOLDER");
    const QString path = "(A FOLDER - B SUBFOLDER - C SUBFOLDER)";
    QCOMPARE(fBrowse->windowTitle(), caption + " " + path);
    QCOMPARE(control<QLabel>(fBrowse, "Label1")->text(), "Documents: " + path);
    QVERIFY(control<quillox::widgets::PictureButton>(fBrowse, "iUpButton")->isVisible());
    QVERIFY(control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton")->isVisible());
    QCOMPARE(dmData->tFolders.FieldByName("Name").AsString(), QString("C SUBFOLDER"));
    QVERIFY(home.errors.isEmpty());
}

// Clicking a tile enters its level. Up goes back one parent at a time until it reaches "-", the
// top level.
void BrowseWindowTest::upAndTilesWalkTheTree() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    clickTile("A FOLDER");
    QCOMPARE(fBrowse->currentFolder(), QString("A FOLDER"));
    QCOMPARE(tileCaptions(), QStringList({"B SUBFOLDER"}));
    clickTile("B SUBFOLDER");
    clickTile("C SUBFOLDER");
    QVERIFY(tileCaptions().isEmpty());
    // Three Up clicks from C SUBFOLDER step through B SUBFOLDER, then A FOLDER, then "-".
    for (const QString expected : {"B SUBFOLDER", "A FOLDER", "-"}) {
        click(control<quillox::widgets::PictureButton>(fBrowse, "iUpButton"));
        QCOMPARE(fBrowse->currentFolder(), expected);
    }
    QVERIFY(fBrowse->topLevel());

    // Every showing starts at the top level; the back picture and the close box hand back.
    fBrowse->showItems("A FOLDER");
    fBrowse->hide();
    fBrowse->show();
    QVERIFY(fBrowse->topLevel());
    for (bool closeBox : {false, true}) {
        // The filter is switched on first, so the check after leaving proves that leaving the
        // window clears it.
        dmData->tFolders.SetFiltered(true);
        if (closeBox)
            fBrowse->close();
        else
            click(control<quillox::widgets::PictureButton>(fBrowse, "iBackButton"));
        QVERIFY(fMain->isVisible());
        QVERIFY(!fBrowse->isVisible());
        QVERIFY(!dmData->tFolders.Filtered());
        fBrowse->show();
    }
}

// The top level lists no documents. A FOLDER lists only its own two, not Deep from its subfolder.
void BrowseWindowTest::theGridListsTheFoldersOwnDocuments() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    QCOMPARE(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->rowCount(), 0);
    fBrowse->showItems("A FOLDER");
    const auto* grid = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles");
    QCOMPARE(gridColumn(*grid, 0), QStringList({"Invoice", "Receipt"}));
    QCOMPARE(gridColumn(*grid, 1), QStringList({"about Invoice", "about Receipt"}));
    // The date column uses the locale's short date format, so the expected text is built the same
    // way rather than fixed.
    QCOMPARE(gridColumn(*grid, 2)[0], QLocale().toString(QDate(2014, 3, 8), QLocale::ShortFormat));
    // The designed widths, which the grid beside the preview pane has no room for.
    control<QCheckBox>(fBrowse, "cbPreview")->click();
    // The preview pane starts on, so this click turns it off and gives the grid room for its
    // designed widths.
    QVERIFY(!control<QCheckBox>(fBrowse, "cbPreview")->isChecked());
    const QStringList titles{"Document Name", "Description", "Date Submitted"};
    const QList<int> widths{232, 290, 108};
    for (int column = 0; column < 3; ++column) {
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
        // QTRY_COMPARE retries for a while, so the widths may settle after the layout has changed.
        QTRY_COMPARE(grid->columnWidth(column), widths[column]);
    }
    // Nothing to act on in an empty folder: a double-click opens no menu.
    fBrowse->showItems("X FOLDER");
    // showsAModal tells whether the action brought up any modal widget; false here means no menu
    // appeared.
    QVERIFY(!showsAModal(
        [] { doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")); }));
}

// Each row gives the button pressed on the confirm box and the document names expected to remain
// in the store afterwards.
void BrowseWindowTest::deletingADocumentAsksByName_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no") << "&No" << QStringList({"Invoice", "Receipt", "Deep"});
    QTest::newRow("yes") << "&Yes" << QStringList({"Receipt", "Deep"});
}

// The Delete menu item, reached by double-clicking the first row, asks about that row's document
// by name. Whatever the answer, the stored file stays on disk.
void BrowseWindowTest::deletingADocumentAsksByName() {
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    const QString stored =
        *control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path");

    QString asked;
    answerBox(answer, &asked);
    chooseMenuItem("&Delete");
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"));

    // The asked text is the box's title, its message and a third part, joined by bars. It is
    // compared whole, and it is the same for both answers.
    QCOMPARE(asked, QString("Confirm|Are you sure you wish to remove file \"Invoice\"?  This "
                            "operation is not reversible.|&No"));
    // The last name in left is Deep, which is not in A FOLDER, so the grid shows left without its
    // last entry.
    QCOMPARE(documentNames(), left);
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"), 0),
             left.mid(0, left.size() - 1));
    QVERIFY(QFile::exists(stored));
}

// With B SUBFOLDER shown, Cancel keeps the folder and all three documents. OK deletes it with C
// SUBFOLDER and Deep, and the view moves to the parent, A FOLDER.
void BrowseWindowTest::deletingTheFolderAsksAndShowsItsParent() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("B SUBFOLDER");

    answerBox("Cancel");
    click(control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton"));
    QCOMPARE(fBrowse->currentFolder(), QString("B SUBFOLDER"));
    QCOMPARE(documentNames().size(), 3);

    QString asked;
    answerBox("OK", &asked);
    click(control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton"));
    QCOMPARE(asked, QString("Confirm|Are you sure that you would like to delete folder B "
                            "SUBFOLDER, all its subfolders and documents?|OK"));
    QCOMPARE(fBrowse->currentFolder(), QString("A FOLDER"));
    // A FOLDER has no subfolder left, so it shows no tiles.
    QVERIFY(tileCaptions().isEmpty());
    // Invoice and Receipt survive because they are filed in A FOLDER itself, not below the deleted
    // folder.
    QCOMPARE(documentNames(), QStringList({"Invoice", "Receipt"}));
}

// Like every box of the program's, each question is also told on standard error.
void BrowseWindowTest::theDeleteQuestionsAlsoGoToStandardError() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("B SUBFOLDER");

    // Each question gets its own capture, so each check sees only the lines written for that
    // question. Each line is prefixed with "quillox: " and ends in a newline.
    quillox::testing::StandardErrorCapture documentCapture;
    answerBox("&No");
    chooseMenuItem("&Delete");
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"));
    const QByteArray documentLines = documentCapture.written();
    QVERIFY2(documentLines.contains("quillox: Are you sure you wish to remove file \"Deep\"?  This "
                                    "operation is not reversible.\n"),
             documentLines.constData());

    quillox::testing::StandardErrorCapture folderCapture;
    answerBox("Cancel");
    click(control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton"));
    const QByteArray folderLines = folderCapture.written();
    QVERIFY2(folderLines.contains("quillox: Are you sure that you would like to delete folder B "
                                  "SUBFOLDER, all its subfolders and documents?\n"),
             folderLines.constData());
    // Both questions were refused, so all three documents remain.
    QCOMPARE(documentNames().size(), 3);
}

// Open hands the desktop the stored file's own path, and Export copies that file to the chosen
// target; the stored copy stays in place. UrlRecorder records the URLs the program asks to open.
// FakeDesktop registers a viewer for text/plain, so a program other than Quillox can open the
// .txt.
void BrowseWindowTest::openAndExportUseTheStoredCopy() {
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    quillox::testing::FakeDesktop programs;
    programs.addProgram("viewer.desktop", "text/plain;");
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    const QString stored =
        *control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path");

    // Open is the menu's default item, shown in bold.
    QCOMPARE(control<QMenu>(fBrowse, "PopupMenu1")->defaultAction(),
             control<QAction>(fBrowse, "miOpen"));
    // The menu holds exactly these five actions, in this order.
    QCOMPARE(
        control<QMenu>(fBrowse, "PopupMenu1")->actions(),
        QList<QAction*>({control<QAction>(fBrowse, "miOpen"), control<QAction>(fBrowse, "miExport"),
                         control<QAction>(fBrowse, "miMove"), control<QAction>(fBrowse, "miEdit"),
                         control<QAction>(fBrowse, "Delete1")}));
    chooseMenuItem("&Open");
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"));
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(stored)}));

    const QString target = home.path() + "/exported.txt";
    answerSaveDialog(target);
    chooseMenuItem("&Export");
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"));
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The sample document's contents are its own name, so the exported copy reads "Invoice".
    QCOMPARE(copy.readAll(), QByteArray("Invoice"));
    QVERIFY(QFile::exists(stored));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// Quillox takes what the desktop hands it as a file to file: Open says so, rather than hand a
// document to the desktop that would give it back to Quillox.
void BrowseWindowTest::openNeverHandsADocumentBackToQuillox() {
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    quillox::testing::FakeDesktop programs;
    // Only quillox.desktop is registered for text/plain and PDF, so no other program can open the
    // .txt document.
    programs.addProgram("quillox.desktop", "text/plain;application/pdf;");
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    const QString stored =
        *control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path");

    // miOpenClick is called through runHandler. The error it raises ends up as the one entry in
    // home.errors, and nothing is opened.
    quillox::platform::runHandler([] { fBrowse->miOpenClick(); });
    QCOMPARE(home.errors.size(), 1);
    QVERIFY2(home.errors.front().startsWith(
                 "No program other than Quillox is set to open .txt files. To set one,"),
             qPrintable(home.errors.front()));
    QVERIFY(desktop.opened.isEmpty());

    // Once a viewer is the default for text/plain, Open goes through. No new error is added, so
    // the count stays at 1.
    programs.addProgram("viewer.desktop", "text/plain;");
    programs.setDefault("text/plain", "viewer.desktop");
    quillox::platform::runHandler([] { fBrowse->miOpenClick(); });
    QCOMPARE(home.errors.size(), 1);
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(stored)}));
}

// A large export shows its progress, and its Cancel leaves nothing where the user aimed it.
void BrowseWindowTest::theKeyboardOpensTheCurrentDocument_data() {
    // Each row gives the key, its modifiers, and whether the key shows the menu, in which case
    // Open has to be chosen from that menu.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("throughTheMenu");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << false;
    // The menu key and Shift+F10 bring up the document menu rather than acting at once.
    QTest::newRow("menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Shift+F10") << int(Qt::Key_F10) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << true;
}

// Return takes the document menu's default, Open; the menu keys show the menu itself.
void BrowseWindowTest::theKeyboardOpensTheCurrentDocument() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, throughTheMenu);
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    auto* grid = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles");
    grid->setFocus();
    // The second row, so that the command is seen to take the current row.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    const QString stored = *grid->currentText("Path");
    // The menu answer is set up before the key press, so the menu the key shows is answered with
    // Open.
    if (throughTheMenu)
        chooseMenuItem("&Open");
    // The key is stored in the table as an int and cast back to Qt::Key here.
    QTest::keyClick(grid, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(stored)}));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// The Delete key asks about the current row only: the second row, Receipt, not the first.
void BrowseWindowTest::deleteAsksForTheCurrentDocumentOnly() {
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    auto* grid = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles");
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QString asked;
    answerBox("&Yes", &asked);
    QTest::keyClick(grid, Qt::Key_Delete);
    QCOMPARE(asked, QString("Confirm|Are you sure you wish to remove file \"Receipt\"?  This "
                            "operation is not reversible.|&No"));
    QCOMPARE(documentNames(), QStringList({"Invoice", "Deep"}));
    // A FOLDER's grid now lists Invoice alone.
    QCOMPARE(gridColumn(*grid, 0), QStringList({"Invoice"}));

    // A folder without documents gives the keys nothing to act on.
    fBrowse->showItems("X FOLDER");
    // In the empty X FOLDER, none of Delete, Return or the menu key shows anything, opens anything
    // or removes a document.
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Return, Qt::Key_Menu})
        QVERIFY(!showsAModal([&] { QTest::keyClick(grid, key); }));
    QVERIFY(desktop.opened.isEmpty());
    QCOMPARE(documentNames(), QStringList({"Invoice", "Deep"}));
}

void BrowseWindowTest::aCancelledExportLeavesNoTarget() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    QFile stored(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path"));
    // Long enough to copy that the dialog shows on any disk; sparse, so nothing is written.
    QVERIFY(stored.resize(qint64(1) << 30));

    // An empty exports folder lets the test check afterwards that nothing was left there, not even
    // a hidden partial copy.
    const QDir exports(home.path() + "/exports");
    QVERIFY(exports.mkpath("."));
    QString caption;
    // The first function picks the progress dialog out of any modal that shows. The second records
    // its label and presses its Cancel.
    whenModalShows([](QWidget& shown) { return qobject_cast<QProgressDialog*>(&shown); },
                   [&caption](QWidget& shown) {
                       auto* progress = qobject_cast<QProgressDialog*>(&shown);
                       caption = progress->labelText();
                       progress->cancel();
                   });
    answerSaveDialog(exports.filePath("exported.txt"));
    chooseMenuItem("&Export");
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"));

    // The progress label names only the target's file name, in quotes.
    QCOMPARE(caption, QString("Exporting \"exported.txt\""));
    // QDir::Hidden makes the check also cover hidden temporary files a cancelled copy could leave
    // behind.
    QCOMPARE(exports.entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// With the stored copy removed, Open and Export each report one error containing "could not be
// read". Export shows no save dialog, and nothing is handed to the desktop.
void BrowseWindowTest::aMissingStoredCopyIsReported() {
    TestHome home;
    AppRun run(home);
    UrlRecorder desktop;
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    QVERIFY(QFile::remove(
        *control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path")));

    quillox::platform::runHandler([] { fBrowse->miOpenClick(); });
    QVERIFY(!showsAModal([] { quillox::platform::runHandler([] { fBrowse->miExportClick(); }); }));
    QCOMPARE(home.errors.size(), 2);
    for (const QString& message : home.errors)
        QVERIFY2(message.contains("could not be read"), qPrintable(message));
    QVERIFY(desktop.opened.isEmpty());
}

void BrowseWindowTest::moveDialogMovesTheDocumentOnlyWithADestination() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    fBrowse->showItems("A FOLDER");
    // Row 1 is Receipt. The move dialog acts on the current row of tDocuments, as the
    // Document_Name check below shows.
    control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->selectRow(1);
    const QString stored = home.storeFolder();

    // Cancel and the close box change nothing and go back to the browse window's top level.
    for (bool closeBox : {false, true}) {
        // While it is shown, the move dialog takes the browse window's place.
        fBrowse->miMoveClick();
        QVERIFY(fMoveDoc->isVisible());
        QVERIFY(!fBrowse->isVisible());
        QCOMPARE(dmData->tDocuments.FieldByName("Document_Name").AsString(), QString("Receipt"));
        if (closeBox)
            fMoveDoc->close();
        else
            click(control<quillox::widgets::PictureButton>(fMoveDoc, "iCancelButton"));
        QVERIFY(!fMoveDoc->isVisible());
        QVERIFY(fBrowse->isVisible());
        QVERIFY(fBrowse->topLevel());
        // Leaving the dialog returns the browse window to the top level, so A FOLDER and row 1 are
        // chosen again before the next pass.
        fBrowse->showItems("A FOLDER");
        control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->selectRow(1);
    }

    chooseMenuItem("&Move");
    // The double-click lands on the centre of row 1, so Move acts on Receipt.
    QTest::mouseDClick(
        control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->viewport(), Qt::LeftButton, {},
        control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")
            ->visualRect(
                control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->model()->index(1, 0))
            .center());
    QVERIFY(fMoveDoc->isVisible());
    // OK stays disabled until a destination is chosen. Clicking it before then leaves the dialog
    // open.
    QVERIFY(!control<quillox::widgets::PictureButton>(fMoveDoc, "iOkButton")->isEnabled());
    click(control<quillox::widgets::PictureButton>(fMoveDoc, "iOkButton"));
    QVERIFY(fMoveDoc->isVisible());
    control<quillox::widgets::FolderTreeView>(fMoveDoc, "TreeView1")
        ->setCurrentItem(
            node(control<quillox::widgets::FolderTreeView>(fMoveDoc, "TreeView1"), "C SUBFOLDER"));
    QVERIFY(control<quillox::widgets::PictureButton>(fMoveDoc, "iOkButton")->isEnabled());
    // The path is read before the move. The comparison after it shows that moving changes the
    // document's folder, not its stored file.
    const QString path = dmData->tDocuments.FieldByName("Path").AsString();
    click(control<quillox::widgets::PictureButton>(fMoveDoc, "iOkButton"));
    QVERIFY(!fMoveDoc->isVisible());
    QVERIFY(fBrowse->topLevel());

    // Receipt now appears under C SUBFOLDER with the same path, the file still exists, and A
    // FOLDER keeps only Invoice.
    fBrowse->showItems("C SUBFOLDER");
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"), 0),
             QStringList({"Receipt"}));
    QCOMPARE(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->currentText("Path"),
             path);
    QVERIFY(QFile::exists(path));
    fBrowse->showItems("A FOLDER");
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"), 0),
             QStringList({"Invoice"}));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// Single and double quotes in names pass unchanged through the folder lookups, the tile captions,
// the grid and the title.
void BrowseWindowTest::namesWithQuotesBrowse() {
    TestHome home;
    AppRun run(home);
    addFolderRow("O'NEIL FOLDER", "-");
    addFolderRow("SAY \"HI\" SUBFOLDER", "O'NEIL FOLDER");
    fileSample(home, "Letter", "O'NEIL FOLDER", "O'NEIL", {2014, 1, 2});
    fBrowse->show();
    clickTile("O'NEIL FOLDER");
    QCOMPARE(tileCaptions(), QStringList({"SAY \"HI\" SUBFOLDER"}));
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"), 0),
             QStringList({"Letter"}));
    clickTile("SAY \"HI\" SUBFOLDER");
    QCOMPARE(fBrowse->windowTitle(), caption + " (O'NEIL FOLDER - SAY \"HI\" SUBFOLDER)");
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

void BrowseWindowTest::commandsNeverActOnAnUnrelatedFolder() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    // Orphan is filed in a folder that has no row in the folders table, which brings the store to
    // four documents.
    fileSample(home, "Orphan", "GONE FOLDER", "", {2014, 1, 2});
    fBrowse->show();

    // A folder without a row: Delete folder does nothing, Up leads to the top level.
    fBrowse->showItems("GONE FOLDER");
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles"), 0),
             QStringList({"Orphan"}));
    QVERIFY(!showsAModal(
        [] { click(control<quillox::widgets::PictureButton>(fBrowse, "iDeleteButton")); }));
    QCOMPARE(documentNames().size(), 4);
    click(control<quillox::widgets::PictureButton>(fBrowse, "iUpButton"));
    QVERIFY(fBrowse->topLevel());

    // A tile whose folder is gone does nothing.
    TCaptionedImage* stale = browseTile("X FOLDER");
    dmData->deleteFolder("X FOLDER");
    QTest::mouseClick(stale, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(fBrowse->topLevel());
    QVERIFY(home.errors.isEmpty());
}

// Only the rows in sight are made into tiles; the last of a thousand is scrolled to and opens.
void BrowseWindowTest::aFarTileOfALargeLevelIsReachedAndClicked() {
    TestHome home;
    AppRun run(home);
    // In one transaction, as another program would write them: a thousand durable posts take
    // seconds.
    quillox::testing::runWithSqlite(
        quillox::store::getDatabaseFile(),
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
        "INSERT INTO Folders (ID, Name, Parent, Picture) "
        "SELECT i + 1, printf('F%04d FOLDER', i), '-', i % 80 FROM n");
    addFolderRow("INSIDE SUBFOLDER", "F0999 FOLDER");
    fMain->iBrowseBotButtonClick();
    QVERIFY(fBrowse->isVisible());
    QCOMPARE(tileCaptions().size(), 1000);
    // Of the thousand tiles, fewer than a hundred exist as widgets.
    QVERIFY(fBrowse->findChildren<TCaptionedImage*>().size() < 100);

    // clickTile has to scroll the last tile into sight before it can click it.
    clickTile("F0999 FOLDER");
    QCOMPARE(fBrowse->currentFolder(), QString("F0999 FOLDER"));
    QCOMPARE(tileCaptions(), QStringList({"INSIDE SUBFOLDER"}));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// The second click of a double-click lands on the tile that the first put in its place.
void BrowseWindowTest::aDoubleClickOnATileEntersOneLevel() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    // Waiting until the window is shown lets the window handle receive the mouse events below.
    QVERIFY(QTest::qWaitForWindowExposed(fBrowse));
    // The centre of A FOLDER's tile, in the window's coordinates. After the first click, B
    // SUBFOLDER's tile stands there instead.
    const QPoint onTile = browseTile("A FOLDER")->mapTo(fBrowse, QPoint(50, 50));
    // Through the window, as the window system delivers the clicks.
    QTest::mouseDClick(fBrowse->windowHandle(), Qt::LeftButton, {}, onTile);
    QCOMPARE(fBrowse->currentFolder(), QString("A FOLDER"));
    QCOMPARE(tileCaptions(), QStringList({"B SUBFOLDER"}));
    // A click after the double-click's interval goes on as usual.
    QTest::mouseClick(fBrowse->windowHandle(), Qt::LeftButton, {}, onTile,
                      QApplication::doubleClickInterval() + 50);
    QCOMPARE(fBrowse->currentFolder(), QString("B SUBFOLDER"));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

namespace {

// True only when the control is shown and its whole rectangle, mapped into the area's coordinates,
// lies inside the area. A control cut off at any edge fails.
bool wholeIn(const QWidget& area, const QWidget& control) {
    return control.isVisible() &&
           area.rect().contains(QRect(control.mapTo(&area, QPoint(0, 0)), control.size()));
}

} // namespace

// Shrunk as far as it goes, the window keeps each of its pictures whole, a row of tiles and a
// row of the grid in sight; under a window manager, the manager is told that least size.
void BrowseWindowTest::theSmallestWindowKeepsEveryControlInSight() {
    TestHome home;
    AppRun run(home);
    fileTheSampleTree(home);
    fBrowse->show();
    QVERIFY(QTest::qWaitForWindowExposed(fBrowse));
    fBrowse->showItems("A FOLDER");
    // Asking for 1 by 1 is held at the minimum size. QTRY_COMPARE waits until the window has
    // reached it.
    fBrowse->resize(1, 1);
    QTRY_COMPARE(fBrowse->size(), fBrowse->minimumSize());

    for (const char* picture :
         {"iSearchButton", "iAddButton", "iDeleteButton", "iUpButton", "iBackButton"})
        QVERIFY2(wholeIn(*fBrowse, *control<quillox::widgets::PictureButton>(fBrowse, picture)),
                 picture);
    auto* tiles = control<quillox::widgets::TileFlowPanel>(fBrowse, "FlowPanel1");
    QVERIFY(wholeIn(*fBrowse, *tiles));
    // B SUBFOLDER is A FOLDER's only tile, and it has to lie entirely inside the panel's viewport.
    QVERIFY(tiles->viewport()->rect().contains(browseTile("B SUBFOLDER")->geometry()));
    auto* grid = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles");
    QVERIFY(wholeIn(*fBrowse, *grid));
    // The first row's first cell has to lie within the grid's viewport.
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(0, 0))));
    // Beside the preview pane the designed column widths are wider than the grid.
    QVERIFY(control<QCheckBox>(fBrowse, "cbPreview")->isChecked());
    // With the preview on, the columns fit the grid: no horizontal scroll bar shows, and each
    // shown column ends within the viewport's width.
    QTRY_VERIFY(!grid->horizontalScrollBar()->isVisible());
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (!grid->isColumnHidden(column))
            QVERIFY(grid->columnViewportPosition(column) + grid->columnWidth(column) <=
                    grid->viewport()->width());
    }

    // Only under X11 (xcb), xprop reads the window's WM_NORMAL_HINTS. Its "minimum size" line has
    // to equal the widget's minimum width and height.
    if (QApplication::platformName() == "xcb") {
        QProcess xprop;
        xprop.start("xprop", {"-id", QString::number(fBrowse->winId()), "WM_NORMAL_HINTS"});
        QVERIFY(xprop.waitForFinished(5000));
        const QString least = QString("minimum size: %1 by %2")
                                  .arg(fBrowse->minimumWidth())
                                  .arg(fBrowse->minimumHeight());
        QVERIFY2(QString::fromLatin1(xprop.readAllStandardOutput()).contains(least),
                 qPrintable(least));
    }
}
