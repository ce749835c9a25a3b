#include "app/window_flow.h"

#include "app/arriving_files.h"
#include "app/filing_batch.h"
#include "app/instances.h"
#include "app/tf_about.h"
#include "app/tf_main.h"
#include "content/document_previews.h"
#include "filing/tf_edit_doc.h"
#include "filing/tf_new_dir.h"
#include "filing/tf_new_doc.h"
#include "platform/handler_guard.h"
#include "platform/user_error.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "scan/tf_scan.h"
#include "store/tdm_data.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QShortcut>
#include <QUrl>
#include <optional>

// Navigation hides one window and shows another; showing a hidden window runs its show
// handler, and showing a visible one only brings it to the front. Normally exactly one leading
// window (main, new document, browse, search or move) is visible; the scan preview and the
// About box stand beside it, and the new folder and edit dialogs are modal over their opener.
// Besides the transitions below, closing the main window ends the run, and the close box of the
// scan preview or the About box only hides it. While the store is unavailable, every window that
// needs it answers with the store's one message instead of showing.

using quillox::app::TfMain;
using quillox::filing::TfEditDoc;
using quillox::filing::TfNewDoc;
using quillox::retrieval::TfBrowse;
using quillox::retrieval::TfMoveDoc;
using quillox::retrieval::TfSearch;

namespace quillox::app {
namespace {

// Runs the step when the window's signal comes, guarded like every handler.
template <typename Window, typename... Args, typename Step>
void on(Window* window, void (Window::*signal)(Args...), Step step) {
    QObject::connect(window, signal, window,
                     [step](Args... args) { platform::runHandler([&] { step(args...); }); });
}

void showInFront(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

// Over a modal dialog, such as the new folder dialog, only a modal window can be used, so the
// box is modal while one is open, and beside the other windows otherwise.
void showAbout() {
    const Qt::WindowModality modality =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != fAbout
            ? Qt::ApplicationModal
            : Qt::NonModal;
    if (fAbout->windowModality() != modality) {
        // A window's modality only changes while it is hidden.
        fAbout->hide();
        fAbout->setWindowModality(modality);
    }
    showInFront(*fAbout);
}

// A filing or an edit into the folder the browse window shows brings its documents up to date.
void showFolderAgain(const QString& folder) {
    if (fBrowse->isVisible() && fBrowse->currentFolder() == folder)
        fBrowse->showItems(folder);
}

void startEditing(int documentId) {
    dmData->requireAvailable();
    fEditDoc->startEditing(documentId);
    showInFront(*fEditDoc);
}

FilingBatch& batch() {
    static FilingBatch files;
    return files;
}

void fileInNewDocumentWindow(const QString& path) {
    fNewDoc->startFiling(path, false);
    fNewDoc->SetBatchPosition(batch().position(), batch().total());
}

} // namespace

void handOverFiles(const ArrivingFiles& arriving) {
    dmData->requireAvailable();
    const ArrivingFiles files = onlyFilesToFile(arriving);
    if (files.paths.isEmpty())
        throw platform::UserError(refusalMessage(files.refusals));
    // A document half described must not lose what the user typed.
    if (fNewDoc->isFilingAnotherFile(files.paths.front())) {
        showInFront(*fNewDoc);
        throw platform::UserError("Finish or cancel the document being filed before filing \"" +
                                  files.paths.front() + "\"");
    }
    if (!files.refusals.isEmpty())
        platform::runHandler([&] { throw platform::UserError(refusalMessage(files.refusals)); });
    batch().start(files.paths);
    fileInNewDocumentWindow(files.paths.front());
    fMain->hide();
    showInFront(*fNewDoc);
}

void handOverFile(const QString& path) {
    handOverFiles({{path}, {}});
}

void bringRunToFront() {
    bool shown = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
            shown = true;
        }
    }
    if (!shown && fMain)
        fMain->show();
}

// The browse and search windows ask for the current document's picture for their pane, and for
// pages of it for the large preview window.
template <typename Window>
void connectPreviewsOf(Window* window, content::DocumentPreviews* previews) {
    on(window, &Window::previewWanted, [previews](const QString& path, int longestSide) {
        previews->requestPreview(path, longestSide);
    });
    on(window, &Window::pageWanted, [previews](const QString& path, int page, int longestSide) {
        previews->requestPage(path, page, longestSide);
    });
}

// The previews are made by the reader process, in the background; each answer goes to every
// window that shows previews, and each shows it only while it still shows that document.
void connectPreviews() {
    auto* previews = new content::DocumentPreviews(
        {}, [](const QString& notice) { widgets::writeToStandardError(notice); }, fMain);
    on(fNewDoc, &TfNewDoc::previewWanted, [previews](const QString& path, int longestSide) {
        previews->requestPreview(path, longestSide);
    });
    connectPreviewsOf(fBrowse, previews);
    connectPreviewsOf(fSearch, previews);
    on(previews, &content::DocumentPreviews::previewReady,
       [](const QString& path, const QImage& picture) {
           fNewDoc->showPreview(path, picture);
           fBrowse->showPreview(path, picture);
           fSearch->showPreview(path, picture);
       });
    on(previews, &content::DocumentPreviews::previewUnavailable,
       [](const QString& path, const QString& reason) {
           fNewDoc->showPreviewUnavailable(path, reason);
           fBrowse->showPreviewUnavailable(path, reason);
           fSearch->showPreviewUnavailable(path, reason);
       });
    on(previews, &content::DocumentPreviews::pageReady,
       [](const QString& path, int page, int pageCount, const QImage& image) {
           fBrowse->showPage(path, page, pageCount, image);
           fSearch->showPage(path, page, pageCount, image);
       });
    on(previews, &content::DocumentPreviews::pageUnavailable,
       [](const QString& path, int page, const QString& reason) {
           fBrowse->showPageUnavailable(path, page, reason);
           fSearch->showPageUnavailable(path, page, reason);
       });
}

void connectWindowFlow() {
    // The main window.
    on(fMain, &TfMain::filesOffered,
       [](const QList<QUrl>& files) { handOverFiles(filesFromUrls(files)); });
    on(fMain, &TfMain::browseRequested, [] {
        dmData->requireAvailable();
        fMain->hide();
        fBrowse->show();
    });
    on(fMain, &TfMain::aboutRequested, [] { showAbout(); });
    // F1 does the same from the other windows.
    for (QWidget* window : std::initializer_list<QWidget*>{fNewDoc, fEditDoc, fNewDir, fBrowse,
                                                           fSearch, fMoveDoc, fScan, fAbout})
        on(new QShortcut(Qt::Key_F1, window), &QShortcut::activated, [] { showAbout(); });
    // The preview comes to the front when a scan starts, behind the scanner's own window, which
    // keeps the activation, and goes when the scan ends without a page.
    on(fMain, &TfMain::scanStarted, [] { fScan->ShowBesideScanner(); });
    on(fMain, &TfMain::scanProgress,
       [](int current, int total) { fScan->ShowProgress(current, total); });
    on(fMain, &TfMain::scanStopped, [] {
        fScan->ShowProgress(0, 0);
        fScan->hide();
    });
    // A page can come while any window leads; only the main window gives way to the new
    // document window, which files the scan file as it is.
    on(fMain, &TfMain::pageScanned, [](const QImage& page, const QString& scanFile) {
        fScan->ShowPage(page);
        showInFront(*fScan);
        dmData->requireAvailable();
        fNewDoc->startFiling(scanFile, true);
        fMain->hide();
        showInFront(*fNewDoc);
    });

    // The new document window, after filing or cancelling, and its "Create folder". Files
    // handed over together follow one another in it.
    on(fNewDoc, &TfNewDoc::filingEnded, [] {
        if (const std::optional<QString> next = batch().next()) {
            fScan->hide();
            fileInNewDocumentWindow(*next);
            return;
        }
        // A browse, search or move window opened meanwhile (see below) stays the leading one.
        if (!fBrowse->isVisible() && !fSearch->isVisible() && !fMoveDoc->isVisible())
            fMain->show();
        fNewDoc->hide();
        fScan->hide();
    });
    // The filed document with the same bytes, shown in front of the new document window, which
    // keeps its file and what the user typed: seeing the filed one decides nothing yet, and the
    // user comes back to file again or cancel, or goes on with the rest of the files.
    on(fNewDoc, &TfNewDoc::filedDocumentShowRequested, [](const QString& folder, int documentId) {
        fBrowse->show();
        fBrowse->showDocument(folder, documentId);
        showInFront(*fBrowse);
    });
    on(fNewDoc, &TfNewDoc::documentFiled, [](const QString& folder) { showFolderAgain(folder); });
    on(fNewDoc, &TfNewDoc::restSkipped, [] { batch().skipRest(); });
    on(fNewDoc, &TfNewDoc::newFolderRequested, [] {
        fNewDir->exec();
        fNewDoc->reloadFolderTree();
    });

    // The browse window; every showing starts at the top level.
    on(fBrowse, &TfBrowse::backRequested, [] {
        fMain->show();
        fBrowse->hide();
    });
    on(fBrowse, &TfBrowse::searchRequested, [] {
        fSearch->show();
        fBrowse->hide();
    });
    on(fBrowse, &TfBrowse::newFolderRequested, [] {
        fNewDir->exec();
        fBrowse->showItems(fBrowse->currentFolder());
    });
    on(fBrowse, &TfBrowse::moveRequested, [] {
        fBrowse->hide();
        fMoveDoc->show();
    });
    on(fBrowse, &TfBrowse::editRequested, [](int documentId) { startEditing(documentId); });

    // The search window: back to browsing at the top level, or inside a found folder.
    on(fSearch, &TfSearch::closed, [] {
        fBrowse->show();
        fSearch->hide();
    });
    on(fSearch, &TfSearch::browseFolderRequested, [](const QString& folder) {
        fBrowse->show();
        fBrowse->showItems(folder);
        fSearch->hide();
    });
    on(fSearch, &TfSearch::editRequested, [](int documentId) { startEditing(documentId); });

    // The move window, after moving or cancelling.
    on(fMoveDoc, &TfMoveDoc::moveEnded, [] {
        fMoveDoc->hide();
        fBrowse->show();
    });

    // The edit window, over the browse or the search window, which show the edit once it is made.
    on(fEditDoc, &TfEditDoc::documentEdited,
       [](const QString& folderBefore, const QString& folderAfter) {
           showFolderAgain(folderBefore);
           if (folderAfter != folderBefore)
               showFolderAgain(folderAfter);
           if (fSearch->isVisible())
               fSearch->showResultsAgain();
       });
    on(fEditDoc, &TfEditDoc::editEnded, [] { fEditDoc->hide(); });
    on<TfNewDoc>(fEditDoc, &TfNewDoc::newFolderRequested, [] {
        fNewDir->exec();
        fEditDoc->reloadFolderTree();
    });

    connectPreviews();
}

} // namespace quillox::app
