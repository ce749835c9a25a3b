/*
 * Ties a grid, a preview pane and a preview window together. A current-row change restarts a
 * single-shot timer, and only when it runs out does previewWanted ask for the pane's picture.
 * previewRequested opens the window on the current row's document, and the window's page requests
 * pass on unchanged as pageWanted. Answers come back through the show methods, which hand them to
 * the pane or the window as they are.
 */
#include "widgets/grid_preview.h"

#include "widgets/dataset_grid.h"
#include "widgets/preview_pane.h"
#include "widgets/preview_window.h"

namespace quillox::widgets {
namespace {

// Longer than the keyboard's repeat, short enough not to be noticed.
constexpr int restMilliseconds = 120;

} // namespace

// The pane and the window are made here; this object and the window are both children of the given
// window.
GridPreview::GridPreview(DatasetGrid& grid, const QString& pathField, QWidget& window)
    : QObject(&window), grid_(grid), pathField_(pathField), pane_(new PreviewPane),
      window_(new PreviewWindow(&window)) {
    pane_->setObjectName("pPreview");
    window_->setObjectName("fPreview");
    rest_.setSingleShot(true);
    rest_.setInterval(restMilliseconds);
    connect(&rest_, &QTimer::timeout, this, &GridPreview::askForPreview);
    connect(&grid_, &DatasetGrid::currentRowChanged, this, &GridPreview::followCurrentRow);
    connect(&grid_, &DatasetGrid::previewRequested, this, &GridPreview::openLargePreview);
    connect(window_, &PreviewWindow::pageWanted, this, &GridPreview::pageWanted);
}

void GridPreview::setPaneShown(bool shown) {
    pane_->setVisible(shown);
    followCurrentRow();
}

void GridPreview::showPreview(const QString& path, const QImage& picture) {
    pane_->showPicture(path, picture);
}

void GridPreview::showPreviewUnavailable(const QString& path, const QString& reason) {
    pane_->showUnavailable(path, reason);
}

void GridPreview::showPage(const QString& path, int page, int pageCount, const QImage& image) {
    window_->showPage(path, page, pageCount, image);
}

void GridPreview::showPageUnavailable(const QString& path, int page, const QString& reason) {
    window_->showPageUnavailable(path, page, reason);
}

QString GridPreview::currentPath() const {
    // A row with no value in the path field gives the empty path, which asks for nothing.
    return grid_.currentText(pathField_).value_or(QString());
}

// The same document again, as when its folder is shown anew, keeps its picture or the one on
// its way.
void GridPreview::followCurrentRow() {
    // A hidden pane expects the empty path, so showing it again differs from the stored path and
    // restarts the wait.
    const QString path = pane_->isHidden() ? QString() : currentPath();
    if (path == pane_->path())
        return;
    // Each new path stops the pending wait, so only a row kept current for restMilliseconds gets
    // asked for.
    rest_.stop();
    pane_->expect(path);
    if (!path.isEmpty())
        rest_.start();
}

void GridPreview::askForPreview() {
    // Checked again, since the pane may have been hidden between the start of the wait and its
    // timeout.
    if (!pane_->isHidden() && !pane_->path().isEmpty())
        emit previewWanted(pane_->path(), pane_->longestSide());
}

void GridPreview::openLargePreview() {
    const QString path = currentPath();
    if (!path.isEmpty())
        window_->showDocument(path);
}

} // namespace quillox::widgets
