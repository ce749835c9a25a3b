/*
 * Drives the running application through its windows to check that a filed document can be edited
 * from the browse and search windows, and that filing a new file while a folder is browsed
 * refreshes the view only when it lands there. Each test makes a temporary home and an application
 * run, files two sample documents into HOME FOLDER, then acts on the windows and compares the
 * grids, the documents table and the search terms with expected values. The helpers read the
 * shared data module: documentRow walks the documents table and so moves its cursor. Every test
 * ends by requiring that the home recorded no errors.
 */
#include "edit_document_test.h"

#include "app/window_flow.h"
#include "app_run.h"
#include "filing/tf_edit_doc.h"
#include "filing/tf_new_doc.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_search.h"
#include "store/tag_words.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "widgets/dataset_grid.h"
#include "widgets/folder_tree_view.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using quillox::widgets::DatasetGrid;
using quillox::widgets::FolderTreeView;
using quillox::widgets::PictureButton;

namespace {

// Two top-level folders, "-" being the parent a top-level row holds. Invoice is filed first, so it
// is the row with ID 1 that the tests read, and both documents sit in HOME FOLDER.
void fileTheSamples(const quillox::testing::TempHome& home) {
    addFolderRow("HOME FOLDER", "-");
    addFolderRow("TAX FOLDER", "-");
    fileSample(home, "Invoice", "HOME FOLDER", "WATER", {2014, 3, 8});
    fileSample(home, "Letter", "HOME FOLDER", "BANK", {2014, 4, 1});
}

DatasetGrid* browseGrid() {
    return control<DatasetGrid>(fBrowse, "dbgFiles");
}

FolderTreeView* editTree() {
    return control<FolderTreeView>(fEditDoc, "TreeView1");
}

// The folder chosen in the edit form, or an empty string when no node is selected.
QString editedFolder() {
    const QList<QTreeWidgetItem*> selected = editTree()->selectedItems();
    return selected.isEmpty() ? QString() : selected.front()->text(0);
}

// The document row of that ID: name, tag words, description, date, folder, path.
QStringList documentRow(int id) {
    quillox::db::TDbTable& documents = dmData->tDocuments;
    // A linear walk from the first row; it leaves the table's cursor on the found row, or at the
    // end when none matches.
    for (documents.First(); !documents.Eof(); documents.Next()) {
        if (documents.FieldByName("ID").AsInteger() != id)
            continue;
        QStringList row;
        for (const char* column :
             {"Document_Name", "Tag_Words", "Description", "InputDate", "Folder", "Path"})
            row << documents.FieldByName(column).AsString();
        return row;
    }
    // No row with that ID gives an empty list, so a comparison with a full row fails instead of
    // indexing past the end.
    return {};
}

// The menu key on the grid, as the keyboard opens a context menu.
void pressMenuKey(DatasetGrid* grid) {
    // The point (20, 8) lies inside the viewport, near the first row; the Keyboard reason makes
    // the grid handle it as the menu key, not a mouse click.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(20, 8),
                            grid->viewport()->mapToGlobal(QPoint(20, 8)));
    QApplication::sendEvent(grid, &event);
}

} // namespace

// The form comes filled in and stays so when the window manager activates it; Cancel and the
// close box change nothing; OK rewrites the row, keeps the stored copy, adds the new words and
// shows the browsed folder again.
void EditDocumentTest::editFromTheBrowseWindowRewritesTheDocument() {
    TestHome home;
    AppRun run(home);
    fileTheSamples(home);
    fBrowse->show();
    fBrowse->showItems("HOME FOLDER");
    // The two samples in the order the grid lists them; Invoice is the first row that the
    // double-clicks below open.
    QCOMPARE(gridColumn(*browseGrid(), 0), QStringList({"Invoice", "Letter"}));
    // A snapshot of Invoice's row before any edit, for proving that the three non-OK endings store
    // nothing.
    const QStringList before = documentRow(1);

    // Ending 0 clicks the Cancel picture, 1 uses the close box, 2 presses Escape; each follows a
    // typed name that must not be kept.
    for (int ending = 0; ending < 3; ++ending) {
        // The menu answer is set before the double-click that brings the menu up on the first row.
        chooseMenuItem("Edit");
        doubleClickFirstRow(browseGrid());
        QVERIFY(fEditDoc->isVisible());
        QVERIFY(fEditDoc->isModal());
        // The fields are checked after the window manager activates the form, since activation
        // must not reload or clear them.
        QVERIFY(QTest::qWaitForWindowActive(fEditDoc));
        QCOMPARE(control<QLineEdit>(fEditDoc, "eDocumentName")->text(), QString("Invoice"));
        QCOMPARE(control<QLineEdit>(fEditDoc, "eDescription")->text(), QString("about Invoice"));
        QCOMPARE(control<QLineEdit>(fEditDoc, "eTagWords")->text(), QString("WATER"));
        QCOMPARE(control<QDateTimeEdit>(fEditDoc, "dtpDate")->date(), QDate(2014, 3, 8));
        QCOMPARE(editedFolder(), QString("HOME FOLDER"));
        // Name and folder are both filled in, so OK starts enabled.
        QVERIFY(control<PictureButton>(fEditDoc, "iOkButton")->isEnabled());
        control<QLineEdit>(fEditDoc, "eDocumentName")->setText("never kept");
        if (ending == 0)
            click(control<PictureButton>(fEditDoc, "iCancelButton"));
        else if (ending == 1)
            fEditDoc->close();
        else
            QTest::keyClick(fEditDoc, Qt::Key_Escape);
        QVERIFY(!fEditDoc->isVisible());
        QVERIFY(fBrowse->isVisible());
        // The row is identical to the snapshot, name included, after each of the three endings.
        QCOMPARE(documentRow(1), before);
    }

    chooseMenuItem("Edit");
    doubleClickFirstRow(browseGrid());
    QVERIFY(QTest::qWaitForWindowActive(fEditDoc));
    control<QLineEdit>(fEditDoc, "eDocumentName")->setText("Tax return");
    control<QLineEdit>(fEditDoc, "eDescription")->setText("for 2013");
    // Typed in lower case; the row stores it upper-cased as "WATER REFUND".
    control<QLineEdit>(fEditDoc, "eTagWords")->setText("water refund");
    control<QDateTimeEdit>(fEditDoc, "dtpDate")->setDate({2013, 12, 31});
    // Moving the document to the other top-level folder takes it out of the browsed HOME FOLDER.
    editTree()->setCurrentItem(node(editTree(), "TAX FOLDER"));
    click(control<PictureButton>(fEditDoc, "iOkButton"));

    QVERIFY(!fEditDoc->isVisible());
    // The date is read back as "2013-12-31"; the path equals the old one, so the stored copy is
    // neither moved nor renamed by the edit.
    QCOMPARE(documentRow(1), QStringList({"Tax return", "WATER REFUND", "for 2013", "2013-12-31",
                                          "TAX FOLDER", before.last()}));
    QVERIFY(QFile::exists(before.last()));
    // Only the new word needs checking: WATER was already in the vocabulary from the filing.
    QVERIFY(quillox::store::allSearchTerms(dmData->tSearchTerms).contains("REFUND"));
    QCOMPARE(fBrowse->currentFolder(), QString("HOME FOLDER"));
    // Invoice now lives in TAX FOLDER, so only Letter remains in the unchanged browsed folder.
    QCOMPARE(gridColumn(*browseGrid(), 0), QStringList({"Letter"}));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// The documents found have "Edit" on the menu key; the results show the edit at once.
void EditDocumentTest::editFromTheSearchResultsShowsThemAgain() {
    TestHome home;
    AppRun run(home);
    fileTheSamples(home);
    fSearch->show();
    // Lower-case "water" still finds the tag word WATER, which only Invoice has.
    control<QComboBox>(fSearch, "cbSearchTerm")->setEditText("water");
    // A from-date well before 2014 keeps the samples' dates inside the searched range.
    control<QDateEdit>(fSearch, "dtpFrom")->setDate({2000, 1, 1});
    click(control<PictureButton>(fSearch, "iSearchButton"));
    auto* results = control<DatasetGrid>(fSearch, "dbgFiles");
    QCOMPARE(gridColumn(*results, 0), QStringList({"Invoice"}));

    chooseMenuItem("Edit");
    pressMenuKey(results);
    QVERIFY(fEditDoc->isVisible());
    // The search window stays up under the edit form.
    QVERIFY(fSearch->isVisible());
    QCOMPARE(control<QLineEdit>(fEditDoc, "eDocumentName")->text(), QString("Invoice"));
    control<QLineEdit>(fEditDoc, "eDocumentName")->setText("Water invoice");
    click(control<PictureButton>(fEditDoc, "iOkButton"));

    QVERIFY(!fEditDoc->isVisible());
    // The results show the new name without pressing the search picture again.
    QCOMPARE(gridColumn(*results, 0), QStringList({"Water invoice"}));
    QCOMPARE(documentRow(1).first(), QString("Water invoice"));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// A file handed over while the browse window shows a folder: filed into that folder, it shows
// there; filed elsewhere, the view stays as it is.
void EditDocumentTest::aFilingIntoTheBrowsedFolderShowsThere() {
    TestHome home;
    AppRun run(home);
    fileTheSamples(home);
    fBrowse->show();
    fBrowse->showItems("HOME FOLDER");
    // Row 1 is Letter; the cases check whether that current row survives a filing.
    browseGrid()->selectRow(1);

    // A filing elsewhere leaves the grid and its current row as they were; a filing into HOME
    // FOLDER adds Late at the end and the current row goes back to the first.
    const struct {
        const char* folder;
        QStringList shown;
        int currentRow;
    } cases[] = {{"TAX FOLDER", {"Invoice", "Letter"}, 1},
                 {"HOME FOLDER", {"Invoice", "Letter", "Late"}, 0}};
    for (const auto& c : cases) {
        const QString source = home.path() + "/late.txt";
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Bytes of its own each time: the same bytes again would be asked about first.
        QVERIFY(file.write(c.folder) > 0);
        file.close();
        // Opens the new document window with this path, as a dropped file does.
        quillox::app::handOverFile(source);
        QVERIFY(fNewDoc->isVisible());
        fileScannedPage(c.folder, "Late");
        QVERIFY(!fNewDoc->isVisible());
        QVERIFY(fBrowse->isVisible());
        // The browse window keeps its folder in both cases; only the grid's contents and current
        // row differ.
        QCOMPARE(fBrowse->currentFolder(), QString("HOME FOLDER"));
        QCOMPARE(gridColumn(*browseGrid(), 0), c.shown);
        QCOMPARE(browseGrid()->currentIndex().row(), c.currentRow);
    }
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}
