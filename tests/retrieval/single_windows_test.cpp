// Retrieval windows built on their own, without the application or any other window: what each
// says to the rest of the program goes out as signals, and its writes land in the store.

#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "store/add_folder.h"
#include "store/file_document.h"
#include "store/locate_row.h"
#include "store/table_names.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "test_classes.h"
#include "widgets/dataset_grid.h"
#include "widgets/folder_tree_view.h"
#include "widgets/picture_button.h"
#include "widgets/preview_pane.h"
#include "widgets/preview_window.h"
#include "window_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using quillox::retrieval::TfBrowse;
using quillox::retrieval::TfSearch;
using quillox::testing::TempHome;
using quillox::widgets::DatasetGrid;
using quillox::widgets::FolderTreeView;
using quillox::widgets::PictureButton;
using quillox::widgets::PreviewPane;
using quillox::widgets::PreviewWindow;

namespace {

// A store of two folders and one document in the first, the document's row current.
class SampleStore {
public:
    SampleStore() {
        data.DataModuleCreate();
        quillox::store::addFolder(data.tFolders, "OLD FOLDER",
                                  QString(quillox::store::topLevelMarker), -1);
        quillox::store::addFolder(data.tFolders, "NEW FOLDER",
                                  QString(quillox::store::topLevelMarker), -1);
        const QString source = home.path() + "/invoice.txt";
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write("invoice") < 0)
            qFatal("cannot write %s", qPrintable(source));
        file.close();
        quillox::store::fileDocument(
            data, {source, "Invoice", "", "TAX", QDateTime::currentDateTime(), "OLD FOLDER"}, {});
        quillox::store::locateRow(data.tDocuments, quillox::store::documentNameColumn, "Invoice");
    }
    ~SampleStore() { data.DataModuleDestroy(); }

    // Files one more document into the first folder.
    void fileAnother(const QString& name) {
        const QString source = home.path() + "/" + name + ".pdf";
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4") < 0)
            qFatal("cannot write %s", qPrintable(source));
        file.close();
        quillox::store::fileDocument(
            data, {source, name, "", "TAX", QDateTime::currentDateTime(), "OLD FOLDER"}, {});
    }

    QString storedPath(const QString& documentName) {
        quillox::store::locateRow(data.tDocuments, quillox::store::documentNameColumn,
                                  documentName);
        return data.tDocuments.FieldByName(quillox::store::pathColumn).AsString();
    }

    QString documentFolder() {
        quillox::store::locateRow(data.tDocuments, quillox::store::documentNameColumn, "Invoice");
        return data.tDocuments.FieldByName(quillox::store::folderColumn).AsString();
    }

    TempHome home;
    quillox::store::TdmData data;
};

void selectFolder(QWidget& window, const char* treeName, const QString& folder) {
    auto* tree = control<FolderTreeView>(&window, treeName);
    const QList<QTreeWidgetItem*> found = tree->findItems(folder, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    tree->setCurrentItem(found.front());
}

// The browse window on the first folder, or the search window on every document filed.
std::unique_ptr<QWidget> documentsShown(const QString& kind, SampleStore& store) {
    if (kind == "browse") {
        auto browse = std::make_unique<TfBrowse>(nullptr, store.data);
        browse->show();
        browse->showItems("OLD FOLDER");
        return browse;
    }
    auto search = std::make_unique<TfSearch>(nullptr, store.data);
    search->show();
    control<QDateEdit>(search.get(), "dtpFrom")->setDate({2000, 1, 1});
    search->iSearchButtonClick();
    return search;
}

// The stored paths the window asked previews of, in order.
QStringList pathsAsked(const QSignalSpy& wanted) {
    QStringList paths;
    for (const QList<QVariant>& arguments : wanted)
        paths << arguments.at(0).toString();
    return paths;
}

void click(PictureButton* picture) {
    QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
}

} // namespace

class SingleWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void theMoveWindowMovesTheCurrentDocumentAndSaysItIsDone() {
        SampleStore store;
        quillox::retrieval::TfMoveDoc move(nullptr, store.data);
        QSignalSpy ended(&move, &quillox::retrieval::TfMoveDoc::moveEnded);
        move.show();
        QVERIFY(!control<PictureButton>(&move, "iOkButton")->isEnabled());
        selectFolder(move, "TreeView1", "NEW FOLDER");
        click(control<PictureButton>(&move, "iOkButton"));
        QCOMPARE(ended.count(), 1);
        QCOMPARE(store.documentFolder(), QString("NEW FOLDER"));
    }

    // Escape, the cancel picture and the close box all end the move, and none of them moves.
    void everyWayOutOfTheMoveWindowWithoutOkMovesNothing_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel picture") << "cancel";
        QTest::newRow("close box") << "close";
    }

    void everyWayOutOfTheMoveWindowWithoutOkMovesNothing() {
        QFETCH(QString, way);
        SampleStore store;
        quillox::retrieval::TfMoveDoc move(nullptr, store.data);
        QSignalSpy ended(&move, &quillox::retrieval::TfMoveDoc::moveEnded);
        move.show();
        selectFolder(move, "TreeView1", "NEW FOLDER");
        if (way == "escape")
            QTest::keyClick(&move, Qt::Key_Escape);
        else if (way == "cancel")
            click(control<PictureButton>(&move, "iCancelButton"));
        else
            move.close();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(store.documentFolder(), QString("OLD FOLDER"));
    }

    // A found folder and a found document both ask for their folder to be browsed; closing
    // the window asks for nothing but to be closed.
    void theSearchWindowAsksForTheFoldersItFinds() {
        SampleStore store;
        quillox::retrieval::TfSearch search(nullptr, store.data);
        QSignalSpy browse(&search, &quillox::retrieval::TfSearch::browseFolderRequested);
        QSignalSpy closed(&search, &quillox::retrieval::TfSearch::closed);
        search.show();
        control<QComboBox>(&search, "cbSearchTerm")->setEditText("TAX OLD");
        control<QDateEdit>(&search, "dtpFrom")->setDate({2000, 1, 1});
        search.iSearchButtonClick();
        search.dbgFilesDblClick();
        search.dbgFoldersDblClick();
        QCOMPARE(browse.count(), 2);
        QCOMPARE(browse.at(0).at(0).toString(), QString("OLD FOLDER"));
        QCOMPARE(browse.at(1).at(0).toString(), QString("OLD FOLDER"));
        QCOMPARE(closed.count(), 0);
        search.close();
        QCOMPARE(closed.count(), 1);
    }

    void theDocumentWindowsAskForTheCurrentRowsPreview_data();
    void theDocumentWindowsAskForTheCurrentRowsPreview();
    void spaceOnADocumentOpensTheLargePreview();
    void aHiddenPreviewStaysHiddenInTheNextRun_data();
    void aHiddenPreviewStaysHiddenInTheNextRun();
};

void SingleWindowsTest::theDocumentWindowsAskForTheCurrentRowsPreview_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("browse") << "browse";
    QTest::newRow("search") << "search";
}

// The pane shows the current row's file and asks its picture once for each row made current.
void SingleWindowsTest::theDocumentWindowsAskForTheCurrentRowsPreview() {
    QFETCH(QString, kind);
    SampleStore store;
    store.fileAnother("Contract");
    const std::unique_ptr<QWidget> window = documentsShown(kind, store);
    QSignalSpy wanted(window.get(), SIGNAL(previewWanted(QString, int)));
    auto* grid = control<DatasetGrid>(window.get(), "dbgFiles");
    auto* pane = control<PreviewPane>(window.get(), "pPreview");
    QCOMPARE(grid->rowCount(), 2);
    QTRY_COMPARE(pathsAsked(wanted), QStringList{store.storedPath("Invoice")});
    QVERIFY(wanted.at(0).at(1).toInt() > 0);

    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(pane->path(), store.storedPath("Contract"));
    QTRY_COMPARE(pathsAsked(wanted),
                 (QStringList{store.storedPath("Invoice"), store.storedPath("Contract")}));
}

// Space on a document opens the large preview on its stored copy; Page Down asks for the next
// page, Escape closes it.
void SingleWindowsTest::spaceOnADocumentOpensTheLargePreview() {
    SampleStore store;
    TfBrowse browse(nullptr, store.data);
    QSignalSpy pages(&browse, &TfBrowse::pageWanted);
    browse.show();
    browse.showItems("OLD FOLDER");
    const QString path = store.storedPath("Invoice");
    auto* grid = control<DatasetGrid>(&browse, "dbgFiles");
    QTest::keyClick(grid, Qt::Key_Space);
    auto* large = control<PreviewWindow>(&browse, "fPreview");
    QVERIFY(large->isVisible());
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).toString(), path);
    QCOMPARE(pages.at(0).at(1).toInt(), 0);

    browse.showPage(path, 0, 2, QImage(30, 40, QImage::Format_RGB32));
    QTest::keyClick(large, Qt::Key_PageDown);
    QCOMPARE(pages.count(), 2);
    QCOMPARE(pages.at(1).at(1).toInt(), 1);
    QTest::keyClick(large, Qt::Key_Escape);
    QVERIFY(!large->isVisible());
}

void SingleWindowsTest::aHiddenPreviewStaysHiddenInTheNextRun_data() {
    theDocumentWindowsAskForTheCurrentRowsPreview_data();
}

// Hidden once, the pane stays hidden in the window made at the next run, and asks for nothing.
void SingleWindowsTest::aHiddenPreviewStaysHiddenInTheNextRun() {
    QFETCH(QString, kind);
    SampleStore store;
    {
        const std::unique_ptr<QWidget> window = documentsShown(kind, store);
        auto* toggle = control<QCheckBox>(window.get(), "cbPreview");
        QVERIFY(toggle->isChecked());
        const int widthShown = window->width();
        toggle->click();
        QVERIFY(control<PreviewPane>(window.get(), "pPreview")->isHidden());
        // The search window's grids keep their width; the browse window's take the room.
        QVERIFY(kind == "browse" ? window->width() == widthShown : window->width() < widthShown);
    }
    const std::unique_ptr<QWidget> window = documentsShown(kind, store);
    QVERIFY(!control<QCheckBox>(window.get(), "cbPreview")->isChecked());
    auto* pane = control<PreviewPane>(window.get(), "pPreview");
    QVERIFY(pane->isHidden());
    // A pane that names no file has nothing to ask for.
    QCOMPARE(pane->path(), QString());
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SingleWindowsTest test;
    return runTestClasses(argc, argv, {&test});
}

#include "single_windows_test.moc"
