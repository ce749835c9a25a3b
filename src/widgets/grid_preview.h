#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quillox::widgets {

class DatasetGrid;
class PreviewPane;
class PreviewWindow;

// The look at the document on a grid's current row: a pane, for its window to place beside the
// grid, that follows the current row, and the large preview window that Space on a row opens.
// The pane shows the row's kind at once and asks for its picture once the row has rested a
// moment, so that rows passed over with the arrow keys ask for nothing.
class GridPreview : public QObject {
    Q_OBJECT

public:
    // The grid keeps the path of each row's stored copy in pathField.
    GridPreview(DatasetGrid& grid, const QString& pathField, QWidget& window);

    PreviewPane& pane() const { return *pane_; }
    // A hidden pane asks for nothing; shown again, it asks for the current row's picture.
    void setPaneShown(bool shown);

    void showPreview(const QString& path, const QImage& picture);
    void showPreviewUnavailable(const QString& path, const QString& reason);
    void showPage(const QString& path, int page, int pageCount, const QImage& image);
    void showPageUnavailable(const QString& path, int page, const QString& reason);

signals:
    void previewWanted(const QString& path, int longestSide);
    void pageWanted(const QString& path, int page, int longestSide);

private:
    QString currentPath() const;
    void followCurrentRow();
    void askForPreview();
    void openLargePreview();

    DatasetGrid& grid_;
    const QString pathField_;
    PreviewPane* pane_;
    PreviewWindow* window_;
    QTimer rest_;
};

} // namespace quillox::widgets
