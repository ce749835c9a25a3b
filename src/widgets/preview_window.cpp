/*
 * A window-modal dialog shows one page of a file at a time in a PreviewPane, with a "Page n of m"
 * label below it. showDocument opens the window and emits pageWanted for page 0. The answer
 * returns through showPage or showPageUnavailable and is used only if its path and page are the
 * ones now wanted. The first page that arrives sets the page count, which limits how far the keys
 * can turn. Hiding the window clears the path, so later answers are ignored.
 */
#include "widgets/preview_window.h"

#include "widgets/preview_pane.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace quillox::widgets {

PreviewWindow::PreviewWindow(QWidget* owner)
    : QDialog(owner), pane_(new PreviewPane(this)), pageText_(new QLabel(this)) {
    setWindowModality(Qt::WindowModal);
    pane_->setObjectName("pPage");
    pageText_->setObjectName("lPage");
    pageText_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pane_, 1);
    layout->addWidget(pageText_);
    // A page upright, as tall as most of the screen; the screen fitting shrinks it where the
    // screen is smaller.
    const QScreen* screen = owner ? owner->screen() : this->screen();
    // The height is 90% of the screen's available height, or 800 without a screen, and the width
    // is three quarters of it. For example, 1000 available gives 900 by 675.
    const int height = screen ? screen->availableGeometry().height() * 9 / 10 : 800;
    resize(height * 3 / 4, height);
}

void PreviewWindow::showDocument(const QString& path) {
    path_ = path;
    // page_ is -1 so that turnTo(0) is not skipped as the page already shown, and a count of 0
    // lets page 0 through before the count is known.
    page_ = -1;
    pageCount_ = 0;
    setWindowTitle("Quillox - " + QFileInfo(path).fileName());
    show();
    raise();
    activateWindow();
    turnTo(0);
}

void PreviewWindow::showPage(const QString& path, int page, int pageCount, const QImage& image) {
    if (path != path_ || page != page_ || path.isEmpty())
        return;
    // The count is at least 1, so a reported count of 0 still counts as known.
    pageCount_ = std::max(pageCount, 1);
    pane_->showPicture(path, image);
    showPageText();
}

void PreviewWindow::showPageUnavailable(const QString& path, int page, const QString& reason) {
    if (path != path_ || page != page_ || path.isEmpty())
        return;
    pane_->showUnavailable(path, reason);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
        close();
        return;
    case Qt::Key_PageDown:
        // turnTo refuses a page past the last or before the first, so these keys do nothing at
        // either end.
        turnTo(page_ + 1);
        return;
    case Qt::Key_PageUp:
        turnTo(page_ - 1);
        return;
    case Qt::Key_Home:
        turnTo(0);
        return;
    case Qt::Key_End:
        turnTo(pageCount_ - 1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// A page that comes after the window closed is of no use any more.
void PreviewWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // With no path, every later answer and key is ignored until showDocument.
    path_.clear();
    pane_->expect({});
}

// The first page is asked for before the count is known; the others only within it.
void PreviewWindow::turnTo(int page) {
    // With a count of 0 only page 0 passes; with a count of 5, pages 0 to 4 pass.
    const bool known = page < pageCount_ || (page == 0 && pageCount_ == 0);
    if (path_.isEmpty() || page < 0 || !known || page == page_)
        return;
    page_ = page;
    // The pane shows the icon again until the new page's picture comes, and names the same path,
    // so it accepts that reply.
    pane_->expect(path_);
    showPageText();
    emit pageWanted(path_, page_, pane_->longestSide());
}

void PreviewWindow::showPageText() {
    pageText_->setText(pageCount_ > 1 ? QString("Page %1 of %2").arg(page_ + 1).arg(pageCount_)
                                      : QString());
    pageText_->setVisible(pageCount_ > 1);
}

} // namespace quillox::widgets
