#include "scan/tf_scan.h"

#include "widgets/artwork.h"
#include "widgets/picture_button.h"
#include "widgets/screen_fit.h"
#include "widgets/window_design.h"

#include <QProgressBar>

namespace quillox::scan {
namespace {

const QSize outerSize(690, 900);

} // namespace

TfScan::TfScan(QWidget* owner) : DesignedWindow(owner, Qt::Window) {
    widgets::applyWindowDesign(*this, "Scan Result", {635, 573}, widgets::Border::Resizable);
    setFont(widgets::designFont("Tahoma", 11));
    Image1 = new widgets::PictureButton(this);
    Image1->SetPicture(artwork::waitImage);
    Progress = new QProgressBar(this);
    Progress->setTextVisible(true);
    Progress->hide();
    widgets::nameControls({{Image1, "Image1"}, {Progress, "Progress"}});
}

void TfScan::FormShow() {
    fitOuterSize();
    if (!pageWaiting_)
        Image1->SetPicture(artwork::waitImage);
    pageWaiting_ = false;
}

// A window manager maps a window in front of the others without activating it when asked to,
// but raises one already mapped only together with its activation. Either comes before the
// scanner opens its window, which then stands in front and takes the activation; an activation
// asked for while the window is being mapped would come only once it is, after the scanner's.
void TfScan::ShowBesideScanner() {
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    setAttribute(Qt::WA_ShowWithoutActivating);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void TfScan::ShowPage(const QImage& page) {
    Image1->SetPicture(page);
    pageWaiting_ = !isVisible();
    ShowProgress(0, 0);
    // Painted at once, as the progress bar paints itself during the transfer: on X11 an update
    // queued behind those immediate repaints was painted but never shown.
    Image1->repaint();
}

void TfScan::ShowProgress(int current, int total) {
    Progress->setVisible(total > 0);
    if (total > 0) {
        Progress->setRange(0, total);
        Progress->setValue(std::min(current, total));
    }
}

// The outer size includes the frame. A window manager frames the window only after it is
// mapped the first time, and the window moves into its frame then; until that move the frame
// counts as nothing. A screen smaller than that size gets the window fitted to it.
void TfScan::fitOuterSize() {
    const QSize frame = frameGeometry().size() - size();
    resize(outerSize - frame);
    widgets::fitToScreen(*this);
    framePending_ = frame.isNull();
}

void TfScan::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (framePending_ && frameGeometry().size() != size())
        fitOuterSize();
}

void TfScan::resizeEvent(QResizeEvent* event) {
    Image1->setGeometry(rect());
    Progress->setGeometry(10, height() - 34, width() - 20, 24);
    QWidget::resizeEvent(event);
}

} // namespace quillox::scan
