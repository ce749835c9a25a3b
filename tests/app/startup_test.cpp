/*
 * Tests start-up and shut-down in two ways. In-process, an application run on a test home checks
 * the created windows, their captions and sizes, the order in which they are destroyed, and the
 * messages collected in home.errors when the store is missing, damaged or empty. As separate
 * processes started from QUILLOX_PATH, the program is sent signals and second copies. These tests
 * check exit codes, the lock and journal files, and how files named on a command line reach the
 * copy holding the lock through SingleInstance. Store damage helpers prepare broken stores before
 * a run.
 */
#include "startup_test.h"

#include "app/error_box.h"
#include "app/instances.h"
#include "app/quillox_application.h"
#include "app/single_instance.h"
#include "app/tf_about.h"
#include "app/tf_main.h"
#include "app/window_flow.h"
#include "app_run.h"
#include "filing/tf_new_dir.h"
#include "filing/tf_new_doc.h"
#include "platform/handler_guard.h"
#include "program_process.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "scan/tf_scan.h"
#include "store/tdm_data.h"
#include "store_damage.h"
#include "temp_home.h"
#include "window_driving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUrl>
#include <csignal>

using quillox::app::QuilloxApplication;
using quillox::testing::TempHome;

namespace {

// The eight windows by their global pointers; the data module is left out because it is not a
// widget.
QList<QWidget*> windows() {
    return {fMain, fNewDoc, fBrowse, fScan, fSearch, fNewDir, fAbout, fMoveDoc};
}

} // namespace

void StartupTest::createsTheInstancesAndShowsOnlyTheMainWindow() {
    TestHome home;
    AppRun run(home);
    QVERIFY(home.errors.isEmpty());
    QCOMPARE(QCoreApplication::applicationName(), QString("Quillox"));
    QVERIFY(dmData && dmData->tDocuments.Active() && dmData->qQuery3.Active());

    struct Design {
        QWidget* window;
        const char* caption;
        QSize size;
    };
    // Each window must carry this caption and size, and only fMain may be visible after start-up.
    const Design designs[] = {
        {fMain, "Quillox - Start filing now!", {483, 210}},
        {fNewDoc, "Quillox - Import your documents here!", {344, 462}},
        {fBrowse, "Quillox - View your documents here!", {954, 552}},
        {fScan, "Scan Result", {635, 573}},
        {fSearch, "Quillox - Search your documents here!", {540, 490}},
        {fNewDir, "Quillox - Create your new folder!", {1009, 421}},
        {fAbout, "About", {886, 663}},
        {fMoveDoc, "Move", {371, 410}},
    };
    for (const Design& design : designs) {
        QVERIFY(design.window);
        QCOMPARE(design.window->windowTitle(), QString(design.caption));
        QCOMPARE(design.window->size(), design.size);
        QCOMPARE(design.window->isVisible(), design.window == fMain);
        QVERIFY(design.window->isWindow());
    }
    QVERIFY(fMain->acceptDrops());
}

void StartupTest::destroysTheInstancesInReverseOrder() {
    TestHome home;
    QStringList destroyed;
    {
        AppRun run(home);
        const QList<QObject*> instances = {fMain,   fNewDoc, dmData, fBrowse, fScan,
                                           fSearch, fNewDir, fAbout, fMoveDoc};
        for (QObject* instance : instances) {
            // Only the part after the last "::" is kept, so a class name such as
            // quillox::store::TdmData is recorded as TdmData.
            const QString name = instance->metaObject()->className();
            QObject::connect(instance, &QObject::destroyed,
                             [&destroyed, name] { destroyed << name.section("::", -1); });
        }
    }
    // Leaving the run's scope destroys the instances in the reverse of the order listed above, and
    // the global pointers are cleared afterwards.
    QCOMPARE(destroyed, QStringList({"TfMoveDoc", "TfAbout", "TfNewDir", "TfSearch", "TfScan",
                                     "TfBrowse", "TdmData", "TfNewDoc", "TfMain"}));
    QVERIFY(!fMain && !dmData && !fMoveDoc);
    QVERIFY(home.errors.isEmpty());
}

void StartupTest::aFailingCreationHandlerIsReportedAndStartUpGoesOn() {
    TestHome home;
    // A file where the data folder should be: the database cannot be created.
    QFile blocker(home.path() + "/data");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    AppRun run(home);
    // Exactly one message is reported, yet every window is still created and the main window
    // shown, with the documents table left inactive.
    QCOMPARE(home.errors.size(), 1);
    QVERIFY2(home.errors.front().startsWith("Cannot create file: '"),
             qPrintable(home.errors.front()));
    for (QWidget* window : windows())
        QVERIFY(window);
    QVERIFY(fMain->isVisible());
    QVERIFY(!dmData->tDocuments.Active());
}

void StartupTest::aStoreThatCannotBeOpenedIsReportedOnceAndAgainOnlyByWindowsThatNeedIt() {
    TestHome home;
    QVERIFY(QDir().mkpath(home.databaseFolder()));
    QFile store(home.databaseFolder() + "main.abs");
    QVERIFY(store.open(QIODevice::WriteOnly));
    // 300 copies of the 29-byte text give an 8700-byte file that is not a database.
    store.write(QByteArray("random bytes, not a database ").repeated(300));
    store.close();

    AppRun run(home);
    QCOMPARE(home.errors.size(), 1);
    const QString message = home.errors.front();
    QVERIFY2(message.contains("file is not a database") &&
                 message.endsWith("the section \"When the store cannot be opened\" of Quillox's "
                                  "README"),
             qPrintable(message));

    // A file handed over, browsing and a scanned page are answered with that message alone,
    // and no window that needs the store shows; the main window stays, and with it the way out.
    quillox::platform::runHandler([&] { quillox::app::handOverFile(home.path() + "/bill.pdf"); });
    emit fMain->browseRequested();
    emit fMain->pageScanned(QImage(8, 8, QImage::Format_RGB32), home.path() + "/scan.bmp");
    QTest::qWait(200);
    // The start-up message plus one repeat for each of the three requests makes four identical
    // entries.
    QCOMPARE(home.errors, QStringList(4, message));
    for (QWidget* window : {static_cast<QWidget*>(fNewDoc), static_cast<QWidget*>(fBrowse),
                            static_cast<QWidget*>(fSearch), static_cast<QWidget*>(fMoveDoc)})
        QVERIFY(!window->isVisible());
    QVERIFY(fMain->isVisible());
}

void StartupTest::anEmptyStoreFileBecomesAStoreOnlyOnYes_data() {
    QTest::addColumn<QString>("answer");
    QTest::newRow("no") << "&No";
    QTest::newRow("yes") << "&Yes";
}

void StartupTest::anEmptyStoreFileBecomesAStoreOnlyOnYes() {
    QFETCH(QString, answer);
    TestHome home;
    const QString file = home.databaseFolder() + "main.abs";
    QVERIFY(QDir().mkpath(home.databaseFolder()));
    QFile store(file);
    QVERIFY(store.open(QIODevice::WriteOnly));
    store.close();

    QString asked;
    // Records the box's text and answers it with the button named by the row, before the run that
    // asks.
    answerBox(answer, &asked);
    AppRun run(home);
    // Both rows require the recorded text to end in "&No", whichever button answered.
    QVERIFY2(asked.startsWith("Quillox|The file '" + file + "' is empty"), qPrintable(asked));
    QVERIFY2(asked.endsWith("Start a new, empty store in this file?|&No"), qPrintable(asked));
    if (answer == "&Yes") {
        QCOMPARE(home.errors, QStringList());
        QVERIFY(dmData->available() && dmData->tDocuments.Active());
        // Only after "&Yes" does the file grow beyond zero bytes; after "&No" it stays empty and
        // one message explains why.
        QVERIFY(QFileInfo(file).size() > 0);
    } else {
        QCOMPARE(home.errors.size(), 1);
        QVERIFY2(home.errors.front().contains("No new store was started in it"),
                 qPrintable(home.errors.front()));
        QCOMPARE(QFileInfo(file).size(), 0);
    }
}

namespace {

class Throwing : public QObject {
public:
    // Throws on every event, including the one sent below.
    bool event(QEvent*) override { throw std::runtime_error("Field 'Name' must have a value"); }
};

} // namespace

void StartupTest::anErrorInAnEventHandlerReachesTheErrorBox() {
    TestHome home;
    Throwing receiver;
    QEvent event(QEvent::User);
    // The exception does not escape sendEvent, which returns false, and its text is recorded as
    // the only error.
    QVERIFY(!QCoreApplication::sendEvent(&receiver, &event));
    QCOMPARE(home.errors, QStringList({"Field 'Name' must have a value"}));
}

void StartupTest::theErrorBoxAddsAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // Messages ending in a letter, a digit or a quote get a full stop; those ending in ".", "!" or
    // ")" are left as they are, and an empty message stays empty.
    QTest::newRow("letter") << "Twain is not installed"
                            << "Twain is not installed.";
    QTest::newRow("digit") << "x - Native error: 10001"
                           << "x - Native error: 10001.";
    QTest::newRow("quote") << "Field 'Nope' not found"
                           << "Field 'Nope' not found.";
    QTest::newRow("full stop") << "Duplicate found."
                               << "Duplicate found.";
    QTest::newRow("exclamation") << "Done!"
                                 << "Done!";
    QTest::newRow("closing parenthesis") << "(see above)"
                                         << "(see above)";
    QTest::newRow("empty") << ""
                           << "";
}

void StartupTest::theErrorBoxAddsAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(quillox::app::withFullStop(message), shown);
}

void StartupTest::aTerminationSignalEndsTheRunCleanly_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
}

void StartupTest::aTerminationSignalEndsTheRunCleanly() {
    QFETCH(int, signal);
    TempHome home;
    QProcess program;
    startProgram(program, home);
    ::kill(static_cast<pid_t>(program.processId()), signal);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(home.databaseFolder() + "main.abs.lock"));
    QVERIFY(!QFile::exists(home.databaseFolder() + "main.abs-journal"));

    // The database opens again, with its tables.
    quillox::store::TdmData data;
    // The store is then opened by this process to show the tables are still there.
    data.DataModuleCreate();
    QVERIFY(data.tFolders.Active());
}

void StartupTest::aSecondCopyHandsOverToTheFirst() {
    TempHome home;
    QProcess first;
    startProgram(first, home);

    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    // A second copy with no arguments must end with code 0 while the first keeps running.
    second.start(QUILLOX_PATH, {});
    QVERIFY(second.waitForFinished(20000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);

    first.terminate();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
}

void StartupTest::theFilesNamedOnTheCommandLineGoToTheRunningCopy() {
    TempHome home;
    // This process stands for the running copy.
    quillox::app::SingleInstance running(home.databaseFolder() + "main.abs");
    QVERIFY(QDir().mkpath(home.databaseFolder()));
    QCOMPARE(running.acquire(), quillox::app::SingleInstance::Holder::ThisCopy);
    QStringList handed;
    running.listen([&handed](const QList<QUrl>& files) {
        for (const QUrl& file : files)
            handed << file.toLocalFile();
    });

    // The folder name holds a line break and one file name holds a space and a percent sign; the
    // handed paths must still resolve against the second copy's working folder.
    const QString folder = home.path() + "/scans\nof march";
    QVERIFY(QDir().mkpath(folder));
    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.setWorkingDirectory(folder);
    second.start(QUILLOX_PATH, {"bill 100%.pdf", "other.pdf"});
    // Waits first for the request to arrive, then for the second copy to end.
    QVERIFY(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    QCOMPARE(second.exitCode(), 0);
    // All of them, in their order, in one request.
    QCOMPARE(handed, QStringList({folder + "/bill 100%.pdf", folder + "/other.pdf"}));
}

// Handing a file over may show a box, whose own loop runs while the second copy ends and its
// connection goes: the running copy must not read from that connection afterwards.
void StartupTest::aHandOverThatWaitsOutlivesTheSecondCopysConnection() {
    TempHome home;
    quillox::app::SingleInstance running(home.databaseFolder() + "main.abs");
    QVERIFY(QDir().mkpath(home.databaseFolder()));
    QCOMPARE(running.acquire(), quillox::app::SingleInstance::Holder::ThisCopy);
    QStringList handed;
    running.listen([&handed](const QList<QUrl>& files) {
        handed << files.front().toLocalFile();
        // Runs the event loop for 300 ms inside the handler, as a box would, while the second copy
        // exits.
        QTest::qWait(300);
    });

    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.start(QUILLOX_PATH, {home.path() + "/one.pdf"});
    QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
    QTest::qWait(500);
    // After another 500 ms only the one file has been handed over, with no second read from the
    // closed connection.
    QCOMPARE(handed, QStringList({home.path() + "/one.pdf"}));
}

// A lock that cannot be made is not a running copy: the message names the folder and the
// system's reason at once, without waiting for an answer.
void StartupTest::aLockThatCannotBeMadeIsNamedAsSuch() {
    TempHome home;
    // A plain file is put where the database folder should be, so the lock there cannot be made.
    const QString folder = QDir::cleanPath(home.databaseFolder());
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    QFile inTheWay(folder);
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();

    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.start(QUILLOX_PATH, {});
    const QString message = firstMessage(program);
    QVERIFY2(message.contains(folder) && message.contains("Not a directory"), qPrintable(message));
    QVERIFY2(!message.contains("already running"), qPrintable(message));
    terminateDuringTheBox(program);
    QCOMPARE(program.exitCode(), 0);
    // The file in the way is still a file after the run.
    QVERIFY(QFileInfo(folder).isFile());
}

// A running copy that is stopped takes the request into its socket but never answers it: the
// second copy says so instead of ending as if the file had been handed over.
void StartupTest::aRunningCopyThatDoesNotAnswerIsReported() {
    TempHome home;
    QProcess first;
    startProgram(first, home);
    const auto firstId = static_cast<pid_t>(first.processId());
    ::kill(firstId, SIGSTOP);

    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.start(QUILLOX_PATH, {home.path() + "/one.pdf"});
    const QString message = firstMessage(second);
    ::kill(firstId, SIGCONT);
    QCOMPARE(message, QString("quillox: Quillox is already running with this store, and it does "
                              "not answer. Close it first."));
    terminateDuringTheBox(second);

    first.terminate();
    QVERIFY(first.waitForFinished(20000));
    QCOMPARE(first.exitCode(), 0);
}

void StartupTest::onlyTheCopyHoldingTheLockRemovesUnfinishedCopies() {
    TempHome home;
    // The first file stands for an unfinished copy and the second for a stored document, which
    // must survive every start.
    const QString leftover = home.storeFolder() + ".quillox-copy-3f9a";
    const QString stored = home.storeFolder() + "Invoice.pdf";
    QVERIFY(QDir().mkpath(home.storeFolder()));
    for (const QString& path : {leftover, stored}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    {
        // While this process holds the lock, a copy being written is the running copy's.
        quillox::app::SingleInstance running(home.databaseFolder() + "main.abs");
        QVERIFY(QDir().mkpath(home.databaseFolder()));
        QCOMPARE(running.acquire(), quillox::app::SingleInstance::Holder::ThisCopy);
        running.listen([](const QList<QUrl>&) {});
        QProcess second;
        second.setProcessEnvironment(programEnvironment());
        second.start(QUILLOX_PATH, {});
        QVERIFY(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(second.exitCode(), 0);
        // A start that finds another copy holding the lock leaves the unfinished copy in place.
        QVERIFY(QFile::exists(leftover));
    }

    QProcess program;
    startProgram(program, home);
    // A start that takes the lock itself removes the unfinished copy and keeps the stored
    // document.
    QVERIFY(!QFile::exists(leftover));
    QVERIFY(QFile::exists(stored));
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
}

// A store damaged by a crash and left by a copy that died is checked before anything is written
// to it: the start-up says it is damaged.
void StartupTest::aDeadCopysStoreIsCheckedBeforeUse() {
    TempHome home;
    {
        // Creates and closes a store first, so the helpers below work on a real database file.
        quillox::store::TdmData data;
        data.DataModuleCreate();
        data.DataModuleDestroy();
    }
    const QString file = home.databaseFolder() + "main.abs";
    quillox::testing::loseTheIndexChangeOf(
        file, "INSERT INTO Documents (ID, Document_Name, Path, InputDate, Folder) VALUES (1, "
              "'bill', '/store/bill.pdf', '2014-01-01', 'TAX')");
    quillox::testing::leaveTheLockOfADeadCopy(file + ".lock");

    QProcess program;
    program.setProcessEnvironment(programEnvironment());
    program.start(QUILLOX_PATH, {});
    const QString message = firstMessage(program);
    QVERIFY2(message.contains("is damaged"), qPrintable(message));
    terminateDuringTheBox(program);
}

// A kill while a change began can leave a journal whose header is zeroed, which SQLite ignores
// and so never removes; the start-up that holds the lock does.
void StartupTest::aCleanStartRemovesAJournalThatWouldNotBePlayedBack() {
    TestHome home;
    {
        quillox::store::TdmData data;
        data.DataModuleCreate();
        data.DataModuleDestroy();
    }
    const QString journal = home.databaseFolder() + "main.abs-journal";
    QFile zeroed(journal);
    QVERIFY(zeroed.open(QIODevice::WriteOnly));
    // 512 zero bytes stand where the journal would be.
    zeroed.write(QByteArray(512, '\0'));
    zeroed.close();
    {
        AppRun run(home);
        QCOMPARE(home.errors, QStringList());
        QVERIFY(dmData->available());
    }
    // The run reports nothing, the store is available, and the journal is gone once the run ends.
    QVERIFY(!QFile::exists(journal));
}
