/*
 * Wraps a DatasetGridModel in a read-only, single-selection table view and turns keyboard and
 * mouse events into command signals. The model receives the shown columns' fields followed by the
 * kept fields. A kept field therefore sits at a column index past the titles and is hidden;
 * currentText and makeCurrent find fields by name through the model. Changes of the current row
 * are announced through currentRowChanged, which load and clear also emit when they leave no row
 * current. currentChanged also tells the model which row to mark.
 */
#include "widgets/dataset_grid.h"

#include "widgets/dataset_grid_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace quillox::widgets {
namespace {

// Shown fields come first and kept fields after; the constructor hides columns by this order.
QStringList fieldsOf(const QList<GridColumn>& columns, const QStringList& keptFields) {
    QStringList fields;
    for (const GridColumn& column : columns)
        fields.append(column.field);
    return fields + keptFields;
}

QStringList titlesOf(const QList<GridColumn>& columns) {
    QStringList titles;
    for (const GridColumn& column : columns)
        titles.append(column.title);
    return titles;
}

// The vertical header's fixed width, room only for the row indicator.
constexpr int indicatorWidth = 12;

} // namespace

DatasetGrid::DatasetGrid(const QList<GridColumn>& columns, const QStringList& keptFields,
                         QWidget* parent)
    : QTableView(parent),
      model_(new DatasetGridModel(titlesOf(columns), fieldsOf(columns, keptFields), this)) {
    setModel(model_);
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    // A fixed row height keeps a grid of a hundred thousand rows quick to fill and scroll.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's height plus 4 pixels; load sets it again, in case the font has
    // changed since.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setFixedWidth(indicatorWidth);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, columns[column].width);
    // With 3 shown columns and 2 kept fields, columns 3 and 4 are hidden.
    for (auto column = columns.size(); column < columns.size() + keptFields.size(); ++column)
        hideColumn(static_cast<int>(column));
}

void DatasetGrid::load(db::TDbDataset& dataset) {
    model_->load(dataset);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // With no rows there is no index to make current, so the signal is sent here instead.
    if (model_->rowCount() > 0)
        setCurrentIndex(model_->index(0, 0));
    else
        emit currentRowChanged();
}

// Emptying the rows leaves no current row, which the view does not announce by itself.
void DatasetGrid::clear() {
    model_->clear();
    emit currentRowChanged();
}

int DatasetGrid::rowCount() const {
    return model_->rowCount();
}

std::optional<QString> DatasetGrid::currentText(const QString& field) const {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return model_->text(current.row(), field);
}

bool DatasetGrid::makeCurrent(const QString& field, const QString& value) {
    // A linear scan from the top, so the first match wins, and the cost grows with the row count.
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->text(row, field) == value) {
            setCurrentIndex(model_->index(row, 0));
            scrollTo(currentIndex());
            return true;
        }
    }
    return false;
}

void DatasetGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    // The base class sees every double-click; only the left button's is announced.
    if (event->button() == Qt::LeftButton)
        emit gridDoubleClicked(event->globalPosition().toPoint());
}

// Without a current row the keys only move about the grid.
void DatasetGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    const int key = event->key();
    // The keypad flag is masked out, so keypad Enter counts as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if (!current.isValid()) {
        QTableView::keyPressEvent(event);
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        emit openRequested();
    } else if (key == Qt::Key_Delete && plain) {
        emit deleteRequested();
    } else if (key == Qt::Key_Space && plain) {
        emit previewRequested();
    } else if ((key == Qt::Key_Menu && plain) ||
               (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        // Scrolled first so the row is on screen; the menu is placed at the bottom-left corner of
        // its cell.
        scrollTo(current);
        emit menuRequested(viewport()->mapToGlobal(visualRect(current).bottomLeft()));
    } else {
        QTableView::keyPressEvent(event);
    }
}

void DatasetGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // -1 tells the model that no row is marked.
    model_->setIndicatedRow(current.isValid() ? current.row() : -1);
    // Row and validity are compared, so moving between columns of the same row sends nothing.
    if (current.row() != previous.row() || current.isValid() != previous.isValid())
        emit currentRowChanged();
}

} // namespace quillox::widgets
