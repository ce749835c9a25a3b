#pragma once

#include <QDialog>

class QLabel;

namespace quillox::widgets {

class PreviewPane;

// The large preview: one page of a file as large as the screen allows, over the window it was
// opened from. Page Up and Page Down (Home and End) turn the pages of a file of several; Escape
// or Space closes it, as the quick look of desktop file managers does. Pages are counted from 0.
class PreviewWindow : public QDialog {
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* owner);

    // Opens on the first page of the file at that path, and asks for it.
    void showDocument(const QString& path);
    // A page that came; the page count known from it lets the pages be turned. Pages of a file
    // or a page no longer shown are ignored.
    void showPage(const QString& path, int page, int pageCount, const QImage& image);
    void showPageUnavailable(const QString& path, int page, const QString& reason);

    QString path() const { return path_; }
    int page() const { return page_; }

signals:
    // The page to show, at a size whose longest side fills the window in the screen's pixels.
    void pageWanted(const QString& path, int page, int longestSide);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void turnTo(int page);
    void showPageText();

    PreviewPane* pane_;
    QLabel* pageText_;
    QString path_;
    int page_ = -1;
    // 0 until the first page tells it.
    int pageCount_ = 0;
};

} // namespace quillox::widgets
