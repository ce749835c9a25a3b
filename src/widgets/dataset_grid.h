#pragma once

#include <QStringList>
#include <QTableView>
#include <optional>

namespace quillox::db {
class TDbDataset;
}

namespace quillox::widgets {

class DatasetGridModel;

struct GridColumn {
    QString field;
    QString title;
    int width;
};

// A read-only grid over a dataset's rows: column titles, a row indicator, column lines and
// resizable columns. Besides its shown columns it keeps the values of further fields, which
// the commands on the current row need.
class DatasetGrid : public QTableView {
    Q_OBJECT

public:
    DatasetGrid(const QList<GridColumn>& columns, const QStringList& keptFields,
                QWidget* parent = nullptr);

    // Shows the dataset's rows from its first; the first row becomes current.
    void load(db::TDbDataset& dataset);
    void clear();

    int rowCount() const;
    // The current row's value of a shown or kept field; none without a current row.
    std::optional<QString> currentText(const QString& field) const;
    // Makes current, and scrolls into sight, the first row whose field holds the value; false,
    // the current row left as it was, when no row does.
    bool makeCurrent(const QString& field, const QString& value);

signals:
    // A double-click anywhere on the grid, with the pointer's screen position.
    void gridDoubleClicked(QPoint globalPosition);
    // The keyboard's commands on the current row: Return opens it, Delete deletes it, and the
    // menu key or Shift+F10 asks for its menu, with the row's place on the screen.
    void openRequested();
    void deleteRequested();
    void menuRequested(QPoint globalPosition);
    // Space on the current row: a look at it without opening it.
    void previewRequested();
    // Another row became current, or none is any more (the rows were cleared or loaded anew).
    void currentRowChanged();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    DatasetGridModel* model_;
};

} // namespace quillox::widgets
