/*
 * Checks the new folder and new document dialogs of the running application: how folder names are
 * built, the kept icon choice, reparenting by drag, when the OK pictures are enabled and what they
 * hint, focus and activation on each showing, cancelling, and a full filing with its stored copy
 * and search terms. Each test makes a temporary home and an application run, usually adds folders
 * through makeFolder, then drives fNewDir and fNewDoc through their named controls. Results are
 * read back from the data module's folders, documents and search-terms tables; folderRows and the
 * loops below walk those tables from their first row, moving the shared cursors.
 */
#include "filing_dialogs_test.h"

#include "app/instances.h"
#include "app/tf_main.h"
#include "app/window_flow.h"
#include "app_run.h"
#include "filing/tf_new_dir.h"
#include "filing/tf_new_doc.h"
#include "scan/tf_scan.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "test_files.h"
#include "widgets/folder_tree_view.h"
#include "widgets/icon_grid.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using quillox::testing::TempHome;

namespace {

// One row of the folders table as the tests compare it.
struct FolderRow {
    QString name;
    QString parent;
    // The chosen icon's index; -1 for a folder made before any icon was chosen.
    int picture;
};

// Rows in table order, so index 1 is the second folder made; empty when there are no folders.
QList<FolderRow> folderRows() {
    QList<FolderRow> rows;
    quillox::db::TDbTable& folders = dmData->tFolders;
    for (folders.First(); !folders.Eof(); folders.Next()) {
        rows.append({folders.FieldByName("Name").AsString(),
                     folders.FieldByName("Parent").AsString(),
                     folders.FieldByName("Picture").AsInteger()});
    }
    return rows;
}

} // namespace

// Each row gives the typed name, whether it goes under HOME FOLDER, and the stored name:
// upper-cased, with " FOLDER" at the top level or " SUBFOLDER" under a folder.
void FilingDialogsTest::aNewFolderIsNamedByItsPlaceInTheTree_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("underHome");
    QTest::addColumn<QString>("name");
    QTest::newRow("top level") << "taxes" << false << "TAXES FOLDER";
    QTest::newRow("under a folder") << "taxes" << true << "TAXES SUBFOLDER";
    // Spaces are kept, leading and trailing included, so the trailing space and the suffix's space
    // give two; ASCII letters are upper-cased while é stays as typed.
    QTest::newRow("accents kept") << " café o'neil " << false << " CAFé O'NEIL  FOLDER";
    // The field takes what the name keeps whole, whichever the level.
    QTest::newRow("long, under a folder")
        << QString(95, 'x') << true << QString(90, 'X') + " SUBFOLDER";
    QTest::newRow("long, top level") << QString(95, 'x') << false << QString(90, 'X') + " FOLDER";
}

void FilingDialogsTest::aNewFolderIsNamedByItsPlaceInTheTree() {
    QFETCH(QString, typed);
    QFETCH(bool, underHome);
    QFETCH(QString, name);
    TestHome home;
    AppRun run(home);
    // HOME FOLDER exists first, with picture 3, so the folder under test is always the second row.
    makeFolder("home", {}, 3);
    makeFolder(typed, underHome ? "HOME FOLDER" : QString());

    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
    // The dialog ended accepted and closed.
    QCOMPARE(fNewDir->result(), int(QDialog::Accepted));
    QVERIFY(!fNewDir->isVisible());
    const QList<FolderRow> rows = folderRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1].name, name);
    QCOMPARE(rows[1].parent, underHome ? QString("HOME FOLDER") : QString("-"));
    dmData->tFolders.First();
    // After two folders the first row still has ID 1.
    QCOMPARE(dmData->tFolders.FieldByName("ID").AsInteger(), 1);
}

void FilingDialogsTest::anEmptyNameOrATakenNameAddsNoFolder() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");

    // An empty name: nothing happens and the dialog stays open.
    fNewDir->show();
    // With an empty name the click does nothing: no error, no row, the dialog stays.
    click(control<quillox::widgets::PictureButton>(fNewDir, "iOkButton"));
    QVERIFY(fNewDir->isVisible());
    QVERIFY(home.errors.isEmpty());

    // Ticking the box, choosing a node and unticking it again gives a top-level name, which
    // is taken.
    control<QLineEdit>(fNewDir, "eNewFolderName")->setText("Home");
    // Ticking, choosing HOME FOLDER and unticking disables the tree again, so "Home" is named as a
    // top-level folder, "HOME FOLDER", which exists.
    control<QCheckBox>(fNewDir, "cbSubfolder")->click();
    control<quillox::widgets::FolderTreeView>(fNewDir, "tvFolders")
        ->setCurrentItem(
            node(control<quillox::widgets::FolderTreeView>(fNewDir, "tvFolders"), "HOME FOLDER"));
    control<QCheckBox>(fNewDir, "cbSubfolder")->click();
    QVERIFY(!control<quillox::widgets::FolderTreeView>(fNewDir, "tvFolders")->isEnabled());
    click(control<quillox::widgets::PictureButton>(fNewDir, "iOkButton"));
    QCOMPARE(home.errors.size(), 1);
    // The single error names the taken folder; the table still holds one row.
    QVERIFY2(home.errors.front().contains("\"HOME FOLDER\""), qPrintable(home.errors[0]));
    QVERIFY(fNewDir->isVisible());
    QCOMPARE(folderRows().size(), 1);
    fNewDir->bCancelClick();
    QCOMPARE(fNewDir->result(), int(QDialog::Rejected));
}

void FilingDialogsTest::theIconChoiceIsKeptForTheNextFolder() {
    TestHome home;
    AppRun run(home);
    makeFolder("first");
    // The second folder picks icon 42; the third is made without a choice and keeps 42.
    makeFolder("second", {}, 42);
    makeFolder("third");
    const QList<FolderRow> rows = folderRows();
    QCOMPARE(rows[0].picture, -1);
    QCOMPARE(rows[1].picture, 42);
    QCOMPARE(rows[2].picture, 42);
    // The icon grid offers 80 pictures.
    QCOMPARE(control<quillox::widgets::IconGrid>(fNewDir, "ilvImageSelect")->count(), 80);
}

void FilingDialogsTest::draggingAFolderNodeReparentsIt() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    makeFolder("bank");

    fNewDir->show();
    // Ticking the box makes the tree act on subfolders, where the drag below is done.
    control<QCheckBox>(fNewDir, "cbSubfolder")->click();
    quillox::widgets::FolderTreeView* tree =
        control<quillox::widgets::FolderTreeView>(fNewDir, "tvFolders");
    QTreeWidgetItem* bank = node(tree, "BANK FOLDER");
    tree->setCurrentItem(bank);
    const QRect target = tree->visualItemRect(node(tree, "HOME FOLDER"));
    // With BANK FOLDER as the current, dragged node, the drop lands 4 pixels inside HOME FOLDER's
    // row at its vertical middle.
    tree->OnDragDrop(QPoint(target.left() + 4, target.center().y()));
    fNewDir->bCancelClick();

    // Stored at once, whether the dialog is confirmed or not.
    QCOMPARE(folderRows()[1].parent, QString("HOME FOLDER"));
    fNewDir->show();
    // Reopened, the dialog's tree shows BANK FOLDER under HOME FOLDER, read back from the stored
    // rows.
    QCOMPARE(node(control<quillox::widgets::FolderTreeView>(fNewDir, "tvFolders"), "BANK FOLDER")
                 ->parent()
                 ->text(0),
             QString("HOME FOLDER"));
    fNewDir->bCancelClick();
}

void FilingDialogsTest::theOkPictureWaitsForPathNameAndFolder() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    fNewDoc->Clear();
    fNewDoc->show();
    fNewDoc->FormActivate();
    // Straight after Clear and activation nothing is filled in, so OK is disabled.
    QVERIFY(!control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());

    control<QLineEdit>(fNewDoc, "ePath")->setText("/tmp/x.pdf");
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("Invoice");
    // Path and name without a folder still leave OK disabled.
    QVERIFY(!control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());
    control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1")
        ->setCurrentItem(
            node(control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1"), "HOME FOLDER"));
    QVERIFY(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());
    control<QLineEdit>(fNewDoc, "eDocumentName")->clear();
    QVERIFY(!control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText(" ");
    // A single space counts as a name; it is not trimmed away.
    QVERIFY(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());

    // Reloading the tree on activation leaves no folder chosen.
    fNewDoc->FormActivate();
    QVERIFY(!control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());
    QVERIFY(
        control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1")->selectedItems().isEmpty());
}

namespace {

// The hint the widget shows when the pointer rests on it.
QString shownHint(QWidget* widget) {
    // A ToolTip help event at the widget's middle is what hovering sends; the text is read from
    // QToolTip and the tip hidden, so one call's tip cannot leak into the next.
    const QPoint middle = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &help);
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

} // namespace

// The four combinations of name and folder, each with the hint the OK picture gives.
void FilingDialogsTest::theOkPicturesSayWhatIsMissing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("hint");
    QTest::newRow("nothing") << "" << false
                             << "Type a document name and choose a folder to file the document";
    QTest::newRow("no folder") << "Invoice" << false << "Choose a folder to file the document";
    QTest::newRow("no name") << "" << true << "Type a document name to file the document";
    QTest::newRow("all given") << "Invoice" << true << "Confirm input";
}

void FilingDialogsTest::theOkPicturesSayWhatIsMissing() {
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(QString, hint);
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    quillox::testing::writeFile(home.path() + "/letter.pdf", "letter");
    // The handed-over file fills the path, so only the name and the folder decide OK.
    quillox::app::handOverFile(home.path() + "/letter.pdf");
    auto* ok = control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton");
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText(name);
    if (folder)
        tree->setCurrentItem(node(tree, "HOME FOLDER"));
    // Enabled exactly when both a name and a folder are given.
    QCOMPARE(ok->isEnabled(), !name.isEmpty() && folder);
    QCOMPARE(shownHint(ok), hint);
}

// Drawn dimmed while the name is empty, with a hint that says so; as it was once typed.
void FilingDialogsTest::theFolderOkPictureWaitsForANameAndLooksIt() {
    TestHome home;
    AppRun run(home);
    fNewDir->show();
    auto* ok = control<quillox::widgets::PictureButton>(fNewDir, "iOkButton");
    QVERIFY(!ok->isEnabled());
    QCOMPARE(shownHint(ok), QString("Type a folder name to create the folder"));
    // The dimmed drawing, kept for comparing the enabled and emptied states.
    const QImage waiting = ok->grab().toImage();

    // Typed key by key, as the user does, rather than set.
    QTest::keyClicks(control<QLineEdit>(fNewDir, "eNewFolderName"), "taxes");
    QVERIFY(ok->isEnabled());
    QCOMPARE(shownHint(ok), QString("Create the folder"));
    QVERIFY(ok->grab().toImage() != waiting);

    // Emptied again, and at the next showing.
    control<QLineEdit>(fNewDir, "eNewFolderName")->clear();
    QVERIFY(!ok->isEnabled());
    // Emptying the name brings back the very same dimmed image.
    QCOMPARE(ok->grab().toImage(), waiting);
    control<QLineEdit>(fNewDir, "eNewFolderName")->setText("taxes");
    fNewDir->bCancelClick();
    fNewDir->show();
    // The name was left as "taxes" on cancelling, yet the next showing starts with OK disabled.
    QVERIFY(!ok->isEnabled());
    fNewDir->bCancelClick();
    // Neither cancel added a folder.
    QVERIFY(folderRows().isEmpty());
}

// Typing goes into the name whatever had the focus when the window was last put away.
void FilingDialogsTest::everyShowingStartsInTheDocumentName() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    // Two files in turn, so the second showing follows one where the focus was left elsewhere.
    for (const QString typed : {"Letter", "Bill"}) {
        quillox::testing::writeFile(home.path() + "/" + typed + ".pdf", typed.toUtf8());
        quillox::app::handOverFile(home.path() + "/" + typed + ".pdf");
        auto* name = control<QLineEdit>(fNewDoc, "eDocumentName");
        auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
        QVERIFY(QTest::qWaitForWindowActive(fNewDoc));
        // The keys go where the window puts its focus, once the window system activates it.
        QCOMPARE(fNewDoc->focusWidget(), name);
        QTest::keyClicks(fNewDoc->focusWidget(), typed);
        QCOMPARE(name->text(), typed);
        // Focus is left in the tree before cancelling; the next showing must move it back to the
        // name.
        tree->setFocus();
        QCOMPARE(fNewDoc->focusWidget(), tree);
        fNewDoc->bCancelClick();
        // The next file is dropped on the main window, which has come back.
        QVERIFY(QTest::qWaitForWindowActive(fMain));
    }
}

namespace {

// Keeps activation changes from the window, as a window manager that does not activate it does.
class ActivationSwallower : public QObject {
public:
    // Filters the given window's events from construction on.
    explicit ActivationSwallower(QWidget* window) : window_(window) {
        window->installEventFilter(this);
    }
    // Removing the filter on destruction confines the effect to the scope of the local object.
    ~ActivationSwallower() override { window_->removeEventFilter(this); }

protected:
    // Returning true for ActivationChange stops it reaching the window; every other event passes
    // through.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ActivationChange;
    }

private:
    QWidget* window_;
};

} // namespace

// A window manager need not activate the window: each filing starts without the folder of the
// one before all the same.
void FilingDialogsTest::aNewFilingStartsWithoutAFolderEvenWhenNotActivated() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    for (const char* name : {"/first.pdf", "/second.pdf"})
        quillox::testing::writeFile(home.path() + name, "a document");
    quillox::app::handOverFile(home.path() + "/first.pdf");
    // The first showing is activated normally and then given a folder and a name.
    QVERIFY(QTest::qWaitForWindowActive(fNewDoc));
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    auto* ok = control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton");
    tree->setCurrentItem(node(tree, "HOME FOLDER"));
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("First");
    QVERIFY(ok->isEnabled());
    // Cancelled without filing, so the second showing must not inherit HOME FOLDER.
    fNewDoc->bCancelClick();

    // The window is not told that it became active.
    ActivationSwallower notActivated(fNewDoc);
    quillox::app::handOverFile(home.path() + "/second.pdf");
    // Lets the showing's queued events run; activation changes are swallowed meanwhile.
    QTest::qWait(50);
    QVERIFY(tree->selectedItems().isEmpty());
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("Second");
    // A name alone does not enable OK, confirming that no folder is still chosen.
    QVERIFY(!ok->isEnabled());
}

// Return on the focused "Create folder" opens the folder dialog; it does not file.
void FilingDialogsTest::returnPressesTheFocusedButton() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    quillox::testing::writeFile(home.path() + "/letter.pdf", "letter");
    quillox::app::handOverFile(home.path() + "/letter.pdf");
    QVERIFY(QTest::qWaitForWindowActive(fNewDoc));
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    tree->setCurrentItem(node(tree, "HOME FOLDER"));
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("Letter");
    auto* createFolder = control<QPushButton>(fNewDoc, "bNewFolder");
    createFolder->setFocus();
    // Return on the focused button opens the folder dialog modally instead of pressing OK, though
    // name and folder are both given.
    QVERIFY(showsAModal([&] { QTest::keyClick(createFolder, Qt::Key_Return); }));
    dmData->tDocuments.First();
    // The documents table is empty, so nothing was filed, and the window stays up.
    QVERIFY(dmData->tDocuments.Eof());
    QVERIFY(fNewDoc->isVisible());
}

void FilingDialogsTest::cancelAndCloseBoxHandBackWithoutFiling() {
    TestHome home;
    AppRun run(home);
    for (bool closeBox : {false, true}) {
        // Main hidden and scan shown, as during a scan-to-file, so the test sees which window each
        // ending brings back.
        fMain->hide();
        fScan->show();
        fNewDoc->show();
        control<QLineEdit>(fNewDoc, "eDocumentName")->setText("kept");
        if (closeBox)
            fNewDoc->close();
        else
            click(control<quillox::widgets::PictureButton>(fNewDoc, "iCancelButton"));
        QVERIFY(fMain->isVisible());
        QVERIFY(!fNewDoc->isVisible());
        QVERIFY(!fScan->isVisible());
        // The typed name survives both endings; closing does not clear the form.
        QCOMPARE(control<QLineEdit>(fNewDoc, "eDocumentName")->text(), QString("kept"));
    }
    dmData->tDocuments.First();
    // Neither ending filed a document.
    QVERIFY(dmData->tDocuments.Eof());
}

void FilingDialogsTest::filingEndToEnd() {
    TestHome home;
    AppRun run(home);
    QFile source(home.path() + "/march.PDF");
    QVERIFY(source.open(QIODevice::WriteOnly));
    // 28 bytes repeated 5000 times, 140,000 bytes, enough to show the copy is whole.
    const QByteArray content = QByteArray("%PDF-1.4 a real enough file\n").repeated(5000);
    source.write(content);
    source.close();

    // Handed over as the main window does with a dropped file.
    fNewDoc->Clear();
    control<QLineEdit>(fNewDoc, "ePath")->setText(source.fileName());
    fMain->hide();
    fNewDoc->show();
    fNewDoc->FormActivate();

    // The folder is made with the new folder dialog, opened modally from the window.
    QTimer::singleShot(0, [] {
        control<QLineEdit>(fNewDir, "eNewFolderName")->setText("Taxes");
        click(control<quillox::widgets::PictureButton>(fNewDir, "iOkButton"));
    });
    control<QPushButton>(fNewDoc, "bNewFolder")->click();
    QTreeWidgetItem* folder =
        node(control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1"), "TAXES FOLDER");
    QVERIFY(folder);
    control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1")->setCurrentItem(folder);
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText("Invoice");
    control<QLineEdit>(fNewDoc, "eDescription")->setText("Water, March");
    // A double space and a quoted phrase, to check how tag words are split.
    control<QLineEdit>(fNewDoc, "eTagWords")->setText("tax  water 'march bill'");
    control<QDateTimeEdit>(fNewDoc, "dtpDate")->setDate(QDate(2014, 3, 8));
    click(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton"));

    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());
    QVERIFY(control<QLineEdit>(fNewDoc, "ePath")->text().isEmpty());

    quillox::db::TDbTable& documents = dmData->tDocuments;
    documents.First();
    QVERIFY(!documents.Eof());
    QCOMPARE(documents.FieldByName("ID").AsInteger(), 1);
    QCOMPARE(documents.FieldByName("Document_Name").AsString(), QString("Invoice"));
    QCOMPARE(documents.FieldByName("Description").AsString(), QString("Water, March"));
    // Tag words are stored upper-cased with the double space and quotes kept.
    QCOMPARE(documents.FieldByName("Tag_Words").AsString(), QString("TAX  WATER 'MARCH BILL'"));
    QCOMPARE(documents.FieldByName("Folder").AsString(), QString("TAXES FOLDER"));
    QCOMPARE(documents.FieldByName("InputDate").AsDateTime().date(), QDate(2014, 3, 8));
    const QString stored = documents.FieldByName("Path").AsString();
    // The copy lives in the store folder, its name starting with the document name and keeping the
    // upper-case ".PDF".
    QVERIFY2(stored.startsWith(home.storeFolder() + "Invoice") && stored.endsWith(".PDF"),
             qPrintable(stored));
    QFile copy(stored);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
    // The source file is left where it was.
    QVERIFY(QFile::exists(source.fileName()));

    QStringList terms;
    quillox::db::TDbTable& vocabulary = dmData->tSearchTerms;
    for (vocabulary.First(); !vocabulary.Eof(); vocabulary.Next())
        terms << vocabulary.FieldByName("Term").AsString();
    // Split on spaces, with the double space giving no empty term and the quoted phrase kept as
    // one term, quotes included.
    QCOMPARE(terms, QStringList({"TAX", "WATER", "'MARCH BILL'"}));
}

// A 10,000-character paste into each field leaves what its column keeps, cut between two
// characters; the row then holds exactly what the fields show, and the last tag word shown is
// in the vocabulary.
void FilingDialogsTest::longTextIsCutInTheFieldsNotInTheRow() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    QFile source(home.path() + "/long.pdf");
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("%PDF-1.4\n");
    source.close();
    fNewDoc->Clear();
    control<QLineEdit>(fNewDoc, "ePath")->setText(source.fileName());
    fNewDoc->show();
    fNewDoc->FormActivate();

    // Five bytes a "Zoë ": each field's width falls inside an ë.
    const QString pasted = "ab" + QString("Zoë ").repeated(2500);
    struct Field {
        const char* name;
        QString shown;
    };
    // For the name, "ab" and 19 copies take 97 bytes and "Zo" ends at byte 99; the ë would occupy
    // bytes 100 and 101, so the cut falls before it and 80 characters remain.
    const Field fields[] = {
        {"eDocumentName", "ab" + QString("Zoë ").repeated(19) + "Zo"},
        {"eDescription", "ab" + QString("Zoë ").repeated(28) + "Zo"},
        {"eTagWords", "ab" + QString("Zoë ").repeated(99) + "Zo"},
    };
    for (const Field& field : fields) {
        auto* edit = control<QLineEdit>(fNewDoc, field.name);
        // The clipboard is set again before each paste, so each field gets the full text.
        QApplication::clipboard()->setText(pasted);
        edit->paste();
        QCOMPARE(edit->text(), field.shown);
    }
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    tree->setCurrentItem(node(tree, "HOME FOLDER"));
    click(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton"));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));

    quillox::db::TDbTable& documents = dmData->tDocuments;
    documents.First();
    QVERIFY(!documents.Eof());
    QCOMPARE(documents.FieldByName("Document_Name").AsString(), fields[0].shown);
    QCOMPARE(documents.FieldByName("Description").AsString(), fields[1].shown);
    QCOMPARE(documents.FieldByName("Tag_Words").AsString(),
             "AB" + QString("ZOë ").repeated(99) + "ZO");
    QStringList terms;
    quillox::db::TDbTable& vocabulary = dmData->tSearchTerms;
    for (vocabulary.First(); !vocabulary.Eof(); vocabulary.Next())
        terms << vocabulary.FieldByName("Term").AsString();
    // The first word joins "ab" to the first "Zoë"; the repeated "ZOë" is stored once, and the cut
    // "ZO" at the end is a term of its own.
    QCOMPARE(terms, QStringList({"ABZOë", "ZOë", "ZO"}));
}
