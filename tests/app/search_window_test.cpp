/*
 * Drives the search window through its named child controls, in-process, against a sample store.
 * Each test builds a fresh test home and application run and, where results matter, files the same
 * five documents in three folders. It then sets words and dates, clicks pictures, types keys and
 * reads the first column of the documents and folders grids. The shared helpers fill the store and
 * run one search. Data-driven checks take their cases from the matching _data slot, and most tests
 * end by requiring that home.errors stayed empty.
 */
#include "search_window_test.h"

#include "app_run.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_search.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "widgets/dataset_grid.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using quillox::testing::TempHome;

namespace {

// Three folders, one of them a subfolder of TAXES FOLDER, and five documents whose tag texts and
// dates the cases below depend on: "Old tax" alone is dated in 2013, "Bank" has a two-word tag and
// "Untagged" has an empty one.
void fileTheSampleDocuments(const TempHome& home) {
    addFolderRow("TAXES FOLDER", "-");
    addFolderRow("O'NEIL FOLDER", "-");
    addFolderRow("2014 SUBFOLDER", "TAXES FOLDER");
    fileSample(home, "Old tax", "TAXES FOLDER", "TAX", {2013, 12, 1});
    fileSample(home, "Bank", "TAXES FOLDER", "BANK STATEMENT", {2014, 3, 1});
    fileSample(home, "Taxi", "2014 SUBFOLDER", "TAXI", {2014, 2, 1});
    fileSample(home, "Letter", "O'NEIL FOLDER", "O'NEIL", {2014, 5, 5});
    fileSample(home, "Untagged", "TAXES FOLDER", "", {2014, 1, 10});
}

// Takes the list by value and sorts that copy, so comparisons do not depend on the order the grid
// shows rows in.
QStringList sorted(QStringList values) {
    values.sort();
    return values;
}

// Sets the words and both dates before clicking, so the search runs on exactly these three values
// whatever the window held from an earlier search.
void search(const QString& words, QDate from, QDate to) {
    control<QComboBox>(fSearch, "cbSearchTerm")->setEditText(words);
    control<QDateEdit>(fSearch, "dtpFrom")->setDate(from);
    control<QDateEdit>(fSearch, "dtpTo")->setDate(to);
    click(control<quillox::widgets::PictureButton>(fSearch, "iSearchButton"));
}

} // namespace

void SearchWindowTest::theFirstShowingListsEveryDocumentAndNoFolder() {
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fBrowse->show();
    click(control<quillox::widgets::PictureButton>(fBrowse, "iSearchButton"));
    QVERIFY(fSearch->isVisible());
    QVERIFY(!fBrowse->isVisible());
    // All five documents are listed, "Old tax" of 2013-12-01 included, because the from date
    // starts at 2013-01-01 as checked below.
    QCOMPARE(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles")->rowCount(), 5);
    QCOMPARE(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders")->rowCount(), 0);
    QVERIFY(control<QComboBox>(fSearch, "cbSearchTerm")->currentText().isEmpty());
    QCOMPARE(control<QDateEdit>(fSearch, "dtpTo")->date(), QDate::currentDate());
    QCOMPARE(control<QDateEdit>(fSearch, "dtpFrom")->date(), QDate(2013, 1, 1));
    // The expected list holds each word of the tag texts once, in filing order: "BANK STATEMENT"
    // gives two words and the empty tag gives none.
    QStringList listed;
    for (int i = 0; i < control<QComboBox>(fSearch, "cbSearchTerm")->count(); ++i)
        listed << control<QComboBox>(fSearch, "cbSearchTerm")->itemText(i);
    QCOMPARE(listed, QStringList({"TAX", "BANK", "STATEMENT", "TAXI", "O'NEIL"}));

    // A double-click on the empty folders grid does nothing.
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders"));
    QVERIFY(fSearch->isVisible());
    QVERIFY(home.errors.isEmpty());
}

// Each row gives the words, the date range and the document and folder names expected, with both
// lists written already sorted, since only the grid side is sorted before comparing.
void SearchWindowTest::searchesFindByWordsAndDates_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QStringList>("folders");
    // With January to June 2014, every sample except "Old tax" (2013-12-01) is in range.
    const QDate january(2014, 1, 1);
    const QDate june(2014, 6, 30);
    QTest::newRow("no word: the range alone")
        << "" << january << june << QStringList({"Bank", "Letter", "Taxi", "Untagged"})
        << QStringList();
    // "Bank" on 2014-03-01 and "Letter" on 2014-05-05 sit exactly on the bounds, so both ends of
    // the range count.
    QTest::newRow("range bounds included") << "" << QDate(2014, 3, 1) << QDate(2014, 5, 5)
                                           << QStringList({"Bank", "Letter"}) << QStringList();
    QTest::newRow("from after to") << "" << june << january << QStringList() << QStringList();
    // "tax" finds "Taxi" through its tag TAXI, but not "Old tax", which lies outside the range.
    // The folders grid shows TAXES FOLDER because its name holds the word.
    QTest::newRow("a word inside longer words")
        << "tax" << january << june << QStringList({"Taxi"}) << QStringList({"TAXES FOLDER"});
    // Two words separated by two spaces: a document matching either word is found if it lies in
    // the range, giving Taxi and Bank.
    QTest::newRow("the range applies to every word")
        << "tax  bank" << january << june << QStringList({"Bank", "Taxi"})
        << QStringList({"TAXES FOLDER"});
    QTest::newRow("an apostrophe is searched as typed")
        << "o'neil" << january << june << QStringList({"Letter"}) << QStringList({"O'NEIL FOLDER"});
    // "folder" appears in all three folder names but in no tag, so only the folders grid fills;
    // folders are not limited by the dates.
    QTest::newRow("every folder") << "folder" << january << june << QStringList()
                                  << QStringList(
                                         {"2014 SUBFOLDER", "O'NEIL FOLDER", "TAXES FOLDER"});
}

void SearchWindowTest::searchesFindByWordsAndDates() {
    QFETCH(QString, words);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, documents);
    QFETCH(QStringList, folders);
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fSearch->show();
    search(words, from, to);
    QCOMPARE(sorted(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles"), 0)),
             documents);
    QCOMPARE(sorted(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders"), 0)),
             folders);
    // On failure the collected error messages are printed one per line.
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

void SearchWindowTest::theSearchFieldKeepsUpperCase() {
    TestHome home;
    AppRun run(home);
    fSearch->show();
    // Lower-case keys typed into the field are shown in upper case.
    QTest::keyClicks(control<QComboBox>(fSearch, "cbSearchTerm")->lineEdit(), "tax o'neil");
    QCOMPARE(control<QComboBox>(fSearch, "cbSearchTerm")->currentText(), QString("TAX O'NEIL"));
}

// Typing right away goes into the tag word field, at every showing: the focus left in a date
// at the last showing does not stay there.
void SearchWindowTest::typingStartsInTheTagWordField() {
    TestHome home;
    AppRun run(home);
    fSearch->show();
    // Waits until the window is active so the focus moved next lands in the date field of a shown
    // window before it is hidden.
    QVERIFY(QTest::qWaitForWindowActive(fSearch));
    control<QDateEdit>(fSearch, "dtpTo")->setFocus();
    fSearch->hide();
    fSearch->show();
    // The keys go where the window puts its focus, once the window system activates it.
    QTest::keyClicks(fSearch->focusWidget(), "tax");
    QCOMPARE(control<QComboBox>(fSearch, "cbSearchTerm")->currentText(), QString("TAX"));
}

// Return in the search controls searches; on a result it leaves the results as they are.
void SearchWindowTest::returnSearchesOnlyFromTheSearchControls() {
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fSearch->show();
    auto* words = control<QComboBox>(fSearch, "cbSearchTerm");
    auto* documents = control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles");
    // Moving the from date back to 2000 puts every sample in range, so the result depends on the
    // word alone.
    control<QDateEdit>(fSearch, "dtpFrom")->setDate({2000, 1, 1});
    words->setEditText("BANK");
    QTest::keyClick(words->lineEdit(), Qt::Key_Return);
    QCOMPARE(gridColumn(*documents, 0), QStringList({"Bank"}));

    // The field now says TAXI, but Return pressed on the grid must leave the "Bank" result in
    // place.
    words->setEditText("TAXI");
    documents->setFocus();
    QTest::keyClick(documents, Qt::Key_Return);
    QCOMPARE(gridColumn(*documents, 0), QStringList({"Bank"}));
}

void SearchWindowTest::acceptingACompletionWithReturnSearchesItsWords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QStringList>("documents");
    // "b" completes to BANK. "ta" completes to TAX, the first listed word starting with TA, and
    // TAX then also matches inside TAXI, so "Old tax" and "Taxi" are both found from 2000 onward.
    QTest::newRow("a word completed") << "b"
                                      << "BANK" << QStringList({"Bank"});
    QTest::newRow("the first word of the list that fits")
        << "ta"
        << "TAX" << QStringList({"Old tax", "Taxi"});
}

// The field offers the rest of a listed word as the user types; Return takes it and searches
// for the words then shown.
void SearchWindowTest::acceptingACompletionWithReturnSearchesItsWords() {
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QStringList, documents);
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fSearch->show();
    control<QDateEdit>(fSearch, "dtpFrom")->setDate({2000, 1, 1});
    // The field offers its completions only while it has the keyboard, as when the user types.
    fSearch->activateWindow();
    // Waits until the combo box actually holds the keyboard focus before typing.
    QTRY_COMPARE(QApplication::focusWidget(), control<QComboBox>(fSearch, "cbSearchTerm"));
    QTest::keyClicks(fSearch->focusWidget(), typed);
    QTest::keyClick(fSearch->focusWidget(), Qt::Key_Return);
    QCOMPARE(control<QComboBox>(fSearch, "cbSearchTerm")->currentText(), words);
    QCOMPARE(sorted(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles"), 0)),
             documents);
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// At the designed size, with a few rows or more than fit, every column of the documents found
// lies within the grid, without a horizontal scroll bar.
void SearchWindowTest::theDocumentsColumnsFitTheGrid() {
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fSearch->show();
    QVERIFY(QTest::qWaitForWindowExposed(fSearch));
    auto* grid = control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles");
    // The first pass keeps the five samples, which fit without a vertical bar. The second pass
    // adds ten copies, so fifteen rows must show one. In both passes no horizontal bar may appear.
    for (int copies : {0, 10}) {
        for (int copy = 0; copy < copies; ++copy)
            fileSample(home, QString("Copy %1").arg(copy), "TAXES FOLDER", "TAX", {2014, 1, 2});
        // An empty word with a range from 2000 to today lists every document filed so far.
        search("", {2000, 1, 1}, QDate::currentDate());
        QTRY_COMPARE(grid->verticalScrollBar()->isVisible(), copies > 0);
        QTRY_VERIFY(!grid->horizontalScrollBar()->isVisible());
        const int last = grid->model()->columnCount() - 1;
        int shownColumns = 0;
        for (int column = 0; column <= last; ++column) {
            if (grid->isColumnHidden(column))
                continue;
            ++shownColumns;
            // Each shown column must be at least 100 pixels wide and end inside the viewport, and
            // exactly three columns must be shown.
            QVERIFY(grid->columnWidth(column) >= 100);
            QVERIFY(grid->columnViewportPosition(column) + grid->columnWidth(column) <=
                    grid->viewport()->width());
        }
        QCOMPARE(shownColumns, 3);
    }
}

void SearchWindowTest::resultsLeadIntoTheBrowseWindowAndStay() {
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    fSearch->show();
    // Only "Taxi" matches, so the double-click opens its folder, 2014 SUBFOLDER, in the browse
    // window.
    search("tax", {2014, 1, 1}, {2014, 6, 30});
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles"));
    QVERIFY(!fSearch->isVisible());
    QVERIFY(fBrowse->isVisible());
    QCOMPARE(fBrowse->currentFolder(), QString("2014 SUBFOLDER"));

    // Back through the browse window's search picture: the same results, a fresh field.
    click(control<quillox::widgets::PictureButton>(fBrowse, "iSearchButton"));
    QVERIFY(control<QComboBox>(fSearch, "cbSearchTerm")->currentText().isEmpty());
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles"), 0),
             QStringList({"Taxi"}));
    QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders"), 0),
             QStringList({"TAXES FOLDER"}));
    // The folder result leads to its own folder and hides the search window again.
    doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders"));
    QCOMPARE(fBrowse->currentFolder(), QString("TAXES FOLDER"));
    QVERIFY(!fSearch->isVisible());
    QVERIFY(home.errors.isEmpty());
}

void SearchWindowTest::theClosePictureEmptiesTheDocumentsOnly() {
    TestHome home;
    AppRun run(home);
    fileTheSampleDocuments(home);
    // The first pass closes through the close picture and the second through the window's own
    // close. Both must hide the search window, show the browse window and leave the query
    // inactive.
    for (bool closeBox : {false, true}) {
        fSearch->show();
        search("tax", {2014, 1, 1}, {2014, 6, 30});
        if (closeBox)
            fSearch->close();
        else
            click(control<quillox::widgets::PictureButton>(fSearch, "iCloseButton"));
        QVERIFY(!fSearch->isVisible());
        QVERIFY(fBrowse->isVisible());
        QVERIFY(fBrowse->topLevel());
        QVERIFY(!dmData->qQuery.Active());

        // On reopening, the documents grid is empty while the folders grid still holds the last
        // folder result.
        fSearch->show();
        QCOMPARE(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles")->rowCount(), 0);
        QCOMPARE(gridColumn(*control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders"), 0),
                 QStringList({"TAXES FOLDER"}));
        // Nothing to go to from the emptied grid.
        doubleClickFirstRow(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles"));
        QVERIFY(fSearch->isVisible());
    }
    QVERIFY(home.errors.isEmpty());
}
