/*
 * Measures the browse window through the global fMain and fBrowse. First the median time to show
 * browse at its top level from the main window; then, alternating, the window showing a big folder
 * against the engine reading that folder's rows alone. Finally it collects the tile and row counts
 * shown.
 */
#include "browse_timing.h"

#include "alternating_pair.h"
#include "app/instances.h"
#include "app/tf_main.h"
#include "engine_read.h"
#include "retrieval/operations/browse_statements.h"
#include "retrieval/tf_browse.h"
#include "shown_and_free.h"
#include "widgets/dataset_grid.h"
#include "widgets/tile_flow_panel.h"
#include "window_controls.h"
#include "windows_session.h"

#include <QCoreApplication>

namespace {

// Every showing of the browse window starts at the top level; its back button leads to the
// main window again.
double medianTopLevelMs(int repetitions) {
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        // From the second round on, the back button returns to the main window first, so every
        // timed showing starts from main.
        if (i > 0)
            msUntilShownAndFree(*fMain, [] { fBrowse->iBackButtonClick(); });
        ms.push_back(msUntilShownAndFree(*fBrowse, [] { fMain->iBrowseBotButtonClick(); }));
    }
    return median(ms);
}

// Finds the panel among the browse window's children by its object name.
quillox::widgets::TileFlowPanel& tilePanel() {
    return *control<quillox::widgets::TileFlowPanel>(fBrowse, "FlowPanel1");
}

} // namespace

BrowseFigures compareBrowse(const WindowsSession& session, const BigFolder& folder,
                            int repetitions) {
    using quillox::retrieval::folderDocumentsStatement;
    BrowseFigures figures;
    figures.repetitions = repetitions;
    figures.topLevelMs = medianTopLevelMs(repetitions);
    figures.topLevelTiles = static_cast<int>(tilePanel().tileCount());
    // Each round first shows the first subfolder, so the timed showing of the folder is a change
    // of folder and not a repeat of the one already shown.
    const PairMedians medians = alternatingMedians(
        repetitions,
        [&] {
            fBrowse->showItems(folder.firstSubfolder);
            QCoreApplication::processEvents();
        },
        [&] {
            fBrowse->showItems(folder.name);
            QCoreApplication::processEvents();
        },
        [&] {
            // Every baseline round overwrites the row count; the last one is kept.
            figures.engineRows = openAndRead(folderDocumentsStatement(folder.name),
                                             {"Document_Name", "Description", "InputDate"});
        });
    // A baseline's preparation may have been the last: the window is shown on the folder again.
    fBrowse->showItems(folder.name);
    QCoreApplication::processEvents();
    // Throws if the session reported any error during the timings.
    session.throwIfReported();

    figures.windowMs = medians.actionMs;
    figures.engineMs = medians.baselineMs;
    // Counted after the window is back on the folder, so tiles and rows belong to it.
    figures.tiles = static_cast<int>(tilePanel().tileCount());
    figures.rows = control<quillox::widgets::DatasetGrid>(fBrowse, "dbgFiles")->rowCount();
    return figures;
}
