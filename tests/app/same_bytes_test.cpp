#include "same_bytes_test.h"

#include "app/instances.h"
#include "app/tf_main.h"
#include "app/window_flow.h"
#include "app_run.h"
#include "filing/tf_new_doc.h"
#include "retrieval/tf_browse.h"
#include "store/tdm_data.h"
#include "test_files.h"
#include "widgets/dataset_grid.h"
#include "widgets/folder_tree_view.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QTest>

namespace {

const QPoint onTheDropPicture(80, 100);

QString heldFile() {
    return control<QLineEdit>(fNewDoc, "ePath")->text();
}

QString shownPosition() {
    auto* position = control<QLabel>(fNewDoc, "lBatchPosition");
    return position->isVisible() ? position->text() : QString();
}

void describeAndConfirm(const QString& name) {
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    tree->setCurrentItem(node(tree, "HOUSE"));
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText(name);
    control<QLineEdit>(fNewDoc, "eDescription")->setText("typed by the user");
    click(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton"));
}

// A water bill filed in HOUSE - BILLS on 4 March 2013, and the ID it got; its bytes are those of
// the file "Water bill.txt" in the home.
int fileWaterBill(const TestHome& home) {
    addFolderRow("HOUSE", "-");
    addFolderRow("BILLS", "HOUSE");
    fileSample(home, "Water bill", "BILLS", "", QDate(2013, 3, 4));
    return dmData->tDocuments.FieldByName("ID").AsInteger();
}

QString questionAboutWaterBill() {
    return "Quillox|This file is already filed as \"Water bill\" in \"HOUSE - BILLS\" (filed on " +
           QLocale().toString(QDate(2013, 3, 4), QLocale::ShortFormat) + "). File it again?|Cancel";
}

QString writeDocument(const TestHome& home, const QString& name, const QByteArray& bytes) {
    const QString path = home.path() + "/incoming/" + name;
    quillox::testing::writeFile(path, bytes);
    return path;
}

} // namespace

void SameBytesTest::aDroppedFileWithFiledBytesIsAskedAbout_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("File again") << "File again";
    QTest::newRow("Show it") << "Show it";
    QTest::newRow("Cancel") << "Cancel";
}

// The first of two files dropped together has the bytes of a filed document; the second has
// other bytes and is filed without a question.
void SameBytesTest::aDroppedFileWithFiledBytesIsAskedAbout() {
    QFETCH(QString, answer);
    TestHome home;
    AppRun run(home);
    const int filedId = fileWaterBill(home);
    const QString again = writeDocument(home, "again.txt", "Water bill");
    const QString other = writeDocument(home, "other.txt", "other bytes");
    dropFiles(fMain, onTheDropPicture, {again, other});

    QString asked;
    answerBox(answer, &asked);
    describeAndConfirm("Again");
    QCOMPARE(asked, questionAboutWaterBill());

    if (answer == "File again") {
        QCOMPARE(documentNames(), QStringList({"Water bill", "Again"}));
        QCOMPARE(heldFile(), other);
        QCOMPARE(shownPosition(), QString("2 of 2"));
        QVERIFY(!showsAModal([] { describeAndConfirm("Other"); }));
        QCOMPARE(documentNames(), QStringList({"Water bill", "Again", "Other"}));
        QVERIFY(fMain->isVisible());
    } else {
        // Nothing filed, nothing lost: the form holds the file and what was typed.
        QCOMPARE(documentNames(), QStringList({"Water bill"}));
        QCOMPARE(QDir(home.storeFolder()).entryList(QDir::Files).size(), 1);
        QVERIFY(fNewDoc->isVisible());
        QCOMPARE(heldFile(), again);
        QCOMPARE(shownPosition(), QString("1 of 2"));
        QCOMPARE(control<QLineEdit>(fNewDoc, "eDocumentName")->text(), QString("Again"));
        QCOMPARE(control<QLineEdit>(fNewDoc, "eDescription")->text(), QString("typed by the user"));
        QVERIFY(!fMain->isVisible());
        QCOMPARE(fBrowse->isVisible(), answer == "Show it");
    }
    if (answer == "Show it") {
        QCOMPARE(fBrowse->currentFolder(), QString("BILLS"));
        auto* grid = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles");
        QCOMPARE(grid->currentText("ID"), std::optional<QString>(QString::number(filedId)));
    }
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// A file handed over by a second start is asked about as a dropped one. The browse window that
// Show it opened stays up when the filing ends, instead of the main window.
void SameBytesTest::aHandedOverFileIsAskedAboutAndTheShownDocumentStaysInFront() {
    TestHome home;
    AppRun run(home);
    fileWaterBill(home);
    // Filed on a day of its own, so that the question names the latest of the two.
    fileSample(home, "Water bill", "HOUSE", "", QDate(2014, 5, 6));
    quillox::app::handOverFile(home.path() + "/Water bill.txt");
    QVERIFY(fNewDoc->isVisible());

    QString asked;
    answerBox("Show it", &asked);
    describeAndConfirm("Again");
    QCOMPARE(asked, "Quillox|This file is already filed as \"Water bill\" in \"HOUSE\" (filed on " +
                        QLocale().toString(QDate(2014, 5, 6), QLocale::ShortFormat) +
                        "). File it again?|Cancel");
    QVERIFY(fBrowse->isVisible());
    QCOMPARE(fBrowse->currentFolder(), QString("HOUSE"));

    answerBox("File again");
    // The window's activation reads the tree again, without the folder chosen.
    describeAndConfirm("Again");
    QCOMPARE(documentNames(), QStringList({"Water bill", "Water bill", "Again"}));
    QVERIFY(!fNewDoc->isVisible());
    QVERIFY(fBrowse->isVisible());
    QVERIFY(!fMain->isVisible());
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// A large file is still being read when OK is pressed: the reading's progress shows, and its
// Cancel files nothing and asks nothing.
void SameBytesTest::aReadingNotEndedShowsItsProgressAndItsCancelGoesBackToTheForm() {
    TestHome home;
    AppRun run(home);
    addFolderRow("HOUSE", "-");
    const QString large = home.path() + "/large.bin";
    QFile file(large);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(1) << 34)); // sparse: read without touching the disk
    file.close();
    dropFiles(fMain, onTheDropPicture, {large});

    QString progressCaption;
    whenModalShows([](QWidget& shown) { return qobject_cast<QProgressDialog*>(&shown); },
                   [&progressCaption](QWidget& shown) {
                       auto* progress = qobject_cast<QProgressDialog*>(&shown);
                       progressCaption = progress->labelText();
                       progress->cancel();
                   });
    describeAndConfirm("Large");
    QCOMPARE(progressCaption, QString("Reading \"large.bin\""));
    QVERIFY(documentNames().isEmpty());
    QVERIFY(fNewDoc->isVisible());
    QCOMPARE(heldFile(), large);
    QCOMPARE(control<QLineEdit>(fNewDoc, "eDocumentName")->text(), QString("Large"));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}
