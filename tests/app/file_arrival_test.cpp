#include "file_arrival_test.h"

#include "app/instances.h"
#include "app/tf_main.h"
#include "app_run.h"
#include "filing/tf_new_doc.h"
#include "store/tdm_data.h"
#include "test_files.h"
#include "widgets/folder_tree_view.h"
#include "widgets/picture_button.h"
#include "window_controls.h"
#include "window_driving.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The drop picture's middle, where a drop counts.
const QPoint onTheDropPicture(80, 100);

QStringList writeDocuments(const TestHome& home, const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) {
        paths << home.path() + "/" + name;
        quillox::testing::writeFile(paths.back(), name.toUtf8());
    }
    return paths;
}

QString heldFile() {
    return control<QLineEdit>(fNewDoc, "ePath")->text();
}

// What the window says of its place in the files handed over; empty when it says nothing.
QString shownPosition() {
    auto* position = control<QLabel>(fNewDoc, "lBatchPosition");
    return position->isVisible() ? position->text() : QString();
}

void fileAs(const QString& name) {
    auto* tree = control<quillox::widgets::FolderTreeView>(fNewDoc, "TreeView1");
    tree->setCurrentItem(node(tree, "HOME FOLDER"));
    control<QLineEdit>(fNewDoc, "eDocumentName")->setText(name);
    // The tag words typed last, as the form's order has them.
    control<QLineEdit>(fNewDoc, "eTagWords")->setFocus();
    click(control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton"));
}

void cancel() {
    click(control<quillox::widgets::PictureButton>(fNewDoc, "iCancelButton"));
}

} // namespace

// A file that cannot be filed among them is told at once; the others follow one another, each
// with an empty form, and the window says which of how many it holds.
void FileArrivalTest::severalFilesAreFiledOneAfterAnother() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    const QStringList files = writeDocuments(home, {"a.txt", "b.txt", "c.txt"});
    const QString missing = home.path() + "/missing.txt";
    dropFiles(fMain, onTheDropPicture, {files[0], missing, files[1], files[2]});
    QCOMPARE(home.errors,
             QStringList({"The file \"" + missing + "\" cannot be filed: it does not exist."}));
    QVERIFY(fNewDoc->isVisible());
    QVERIFY(!fMain->isVisible());
    QCOMPARE(heldFile(), files[0]);
    QCOMPARE(shownPosition(), QString("1 of 3"));

    fileAs("First");
    QVERIFY(fNewDoc->isVisible());
    QVERIFY(!fMain->isVisible());
    QCOMPARE(heldFile(), files[1]);
    QCOMPARE(shownPosition(), QString("2 of 3"));
    QVERIFY(control<QLineEdit>(fNewDoc, "eDocumentName")->text().isEmpty());
    QVERIFY(!control<quillox::widgets::PictureButton>(fNewDoc, "iOkButton")->isEnabled());
    // The window stays up for the next file, and typing starts at its name again.
    QCOMPARE(fNewDoc->focusWidget(), control<QLineEdit>(fNewDoc, "eDocumentName"));

    // Cancelling one asks whether to skip the rest; No goes on with the next.
    QString asked;
    answerBox("&No", &asked);
    cancel();
    QCOMPARE(asked, QString("Quillox|Skip the file after this one too?|&No"));
    QCOMPARE(heldFile(), files[2]);
    QCOMPARE(shownPosition(), QString("3 of 3"));

    // The last one asks nothing.
    QVERIFY(!showsAModal([] { cancel(); }));
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());
    QCOMPARE(documentNames(), QStringList({"First"}));
    QCOMPARE(home.errors.size(), 1);
}

void FileArrivalTest::cancelCanSkipTheRest() {
    TestHome home;
    AppRun run(home);
    makeFolder("home");
    const QStringList files = writeDocuments(home, {"a.txt", "b.txt", "c.txt", "d.txt"});
    dropFiles(fMain, onTheDropPicture, files.mid(0, 3));
    QString asked;
    answerBox("&Yes", &asked);
    cancel();
    QCOMPARE(asked, QString("Quillox|Skip the 2 files after this one too?|&No"));
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());

    // A file handed over alone afterwards is one on its own.
    dropFiles(fMain, onTheDropPicture, {files[3]});
    QCOMPARE(heldFile(), files[3]);
    QCOMPARE(shownPosition(), QString());
    fileAs("Fourth");
    QVERIFY(fMain->isVisible());
    QCOMPARE(documentNames(), QStringList({"Fourth"}));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

void FileArrivalTest::aFileThatCannotBeFiledIsRefusedBeforeTheFormOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::newRow("missing") << "missing.pdf"
                             << "it does not exist";
    QTest::newRow("folder") << "scans"
                            << "it is a folder";
    QTest::newRow("pipe") << "pipe"
                          << "it is not an ordinary file";
    // The superuser reads any file.
    if (::geteuid() != 0)
        QTest::newRow("unreadable") << "locked.pdf"
                                    << "it cannot be read: Permission denied";
}

// The user learns it before describing the document, not after; the main window stays.
void FileArrivalTest::aFileThatCannotBeFiledIsRefusedBeforeTheFormOpens() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    TestHome home;
    AppRun run(home);
    QVERIFY(QDir(home.path()).mkdir("scans"));
    QCOMPARE(::mkfifo(QFile::encodeName(home.path() + "/pipe").constData(), 0600), 0);
    writeDocuments(home, {"locked.pdf"});
    QCOMPARE(::chmod(QFile::encodeName(home.path() + "/locked.pdf").constData(), 0), 0);

    const QString path = home.path() + "/" + name;
    dropFiles(fMain, onTheDropPicture, {path});
    QCOMPARE(home.errors, QStringList({"The file \"" + path + "\" cannot be filed: " + why + "."}));
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());
}

void FileArrivalTest::theDropPictureAndCtrlOChooseFilesToFile_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("click on the drop picture") << false;
    QTest::newRow("Ctrl+O") << true;
}

// The chosen files go where dropped ones go; a chooser left without a choice changes nothing.
void FileArrivalTest::theDropPictureAndCtrlOChooseFilesToFile() {
    QFETCH(bool, byKey);
    TestHome home;
    AppRun run(home);
    const QStringList files = writeDocuments(home, {"a.txt", "b c.txt"});
    const auto choose = [byKey] {
        if (!byKey) {
            click(control<quillox::widgets::PictureButton>(fMain, "iDropBotButton"));
            return;
        }
        // The key works in the main window when it is the active one, as it is again once a
        // chooser closes.
        fMain->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fMain));
        QTest::keyClick(fMain, Qt::Key_O, Qt::ControlModifier);
    };

    whenModalShows([](QWidget& shown) { return qobject_cast<QFileDialog*>(&shown) != nullptr; },
                   [](QWidget& shown) { qobject_cast<QFileDialog*>(&shown)->reject(); });
    choose();
    QVERIFY(fMain->isVisible());
    QVERIFY(!fNewDoc->isVisible());

    whenModalShows(
        [](QWidget& shown) { return qobject_cast<QFileDialog*>(&shown) != nullptr; },
        [&home](QWidget& shown) {
            auto* dialog = qobject_cast<QFileDialog*>(&shown);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
            dialog->setDirectory(home.path());
            // Typed, as the user does: several names, each in quotes.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.txt\" \"b c.txt\"");
            QMetaObject::invokeMethod(dialog, "accept");
        });
    choose();
    QVERIFY(fNewDoc->isVisible());
    QVERIFY(!fMain->isVisible());
    QCOMPARE(heldFile(), files[0]);
    QCOMPARE(shownPosition(), QString("1 of 2"));
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}
