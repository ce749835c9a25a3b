/*
 * Drives the running application's browse, move and search windows through their form pointers and
 * takes a screenshot of each state. The order matters: the move and search shots start from the
 * browse window left on TAXES FOLDER with its first document current, and the search shot ends by
 * going back in the browse window. An empty panel or grid throws instead of producing a blank
 * picture.
 */
#include "window_shots.h"

#include "app/instances.h"
#include "app/tf_main.h"
#include "folder_node.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "shot_taker.h"
#include "widgets/dataset_grid.h"
#include "widgets/folder_tree_view.h"
#include "widgets/tile_flow_panel.h"
#include "window_controls.h"

#include <QComboBox>
#include <QDateEdit>
#include <stdexcept>

namespace quillox::screenshots {
namespace {

// A picture of an empty view would hide what the window does with data.
void expectShown(bool shown, const QString& what) {
    if (!shown)
        throw std::runtime_error(("no " + what + " to show").toStdString());
}

bool showsTiles() {
    // The panel is found by its object name in the browse window; a lookup by a wrong name is not
    // guarded here.
    return control<quillox::widgets::TileFlowPanel>(fBrowse, "FlowPanel1")->tileCount() > 0;
}

void shootBrowse(const ShotTaker& shots) {
    fMain->iBrowseBotButtonClick();
    settle();
    expectShown(showsTiles(), "top-level folders");
    shots.take(*fBrowse, "browse_top.png");

    // Opening the folder replaces the top-level tiles with its subfolders and fills the document
    // grid.
    fBrowse->showItems("TAXES FOLDER");
    expectShown(showsTiles(), "subfolders of TAXES FOLDER");
    expectShown(control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->rowCount() > 0,
                "documents in TAXES FOLDER");
    shots.take(*fBrowse, "browse_folder.png");
}

// Moves the browse window's current document, the first of the folder shown.
void shootMove(const ShotTaker& shots) {
    fBrowse->miMoveClick();
    settle();
    selectFolderNode(*control<quillox::widgets::FolderTreeView>(fMoveDoc, "TreeView1"),
                     "2014 SUBFOLDER");
    shots.take(*fMoveDoc, "move.png");
    fMoveDoc->bCancelClick();
}

void shootSearch(const ShotTaker& shots) {
    fBrowse->iSearchButtonClick();
    settle();
    control<QComboBox>(fSearch, "cbSearchTerm")->setEditText("TAX INSURANCE");
    control<QDateEdit>(fSearch, "dtpFrom")->setDate({2013, 6, 1});
    control<QDateEdit>(fSearch, "dtpTo")->setDate({2014, 3, 31});
    // The search runs first, then focus moves to the term box, so the shot shows the results with
    // the cursor where the words were typed.
    fSearch->iSearchButtonClick();
    // Where the words were typed, rather than the first of the tab order.
    control<QComboBox>(fSearch, "cbSearchTerm")->setFocus();
    expectShown(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFiles")->rowCount() > 0,
                "documents found");
    expectShown(control<quillox::widgets::DatasetGrid>(fSearch, "dbgFolders")->rowCount() > 0,
                "folders found");
    shots.take(*fSearch, "search_results.png");
    fSearch->iCloseButtonClick();
    fBrowse->iBackButtonClick();
}

} // namespace

void shootRetrievalWindows(const ShotTaker& shots) {
    shootBrowse(shots);
    shootMove(shots);
    shootSearch(shots);
}

} // namespace quillox::screenshots
