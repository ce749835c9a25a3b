/*
 * Shrinks a table view's visible columns to fit its viewport width and fits them again on each
 * width change. A column never grows past the width it had when fitting began. ColumnFitter, a
 * child of the grid, records the visible columns and their widths once. It then watches the
 * viewport's resize events and applies fittedWidths, which caps every width at one common limit.
 */
#include "widgets/fitted_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

namespace quillox::widgets {
namespace {

// The widths that fit the room: every width above a common limit is cut down to it, the limit
// being the highest at which the widths fit.
std::vector<int> fittedWidths(const std::vector<int>& designed, int room) {
    std::vector<int> ascending = designed;
    std::sort(ascending.begin(), ascending.end());
    // When everything fits, the limit stays at the widest width and nothing changes.
    int limit = ascending.empty() ? 0 : ascending.back();
    int left = room;
    for (std::size_t index = 0; index < ascending.size(); ++index) {
        const int columnsLeft = static_cast<int>(ascending.size() - index);
        // Widths 50, 100 and 200 in a room of 300: 150 fits, leaving 250; 200 fits, leaving 150;
        // 200 exceeds 150, so the limit is 150 and the result is 50, 100, 150.
        if (ascending[index] * columnsLeft > left) {
            // Zero when the room left is negative.
            limit = std::max(0, left / columnsLeft);
            break;
        }
        left -= ascending[index];
    }
    std::vector<int> fitted;
    for (const int width : designed)
        fitted.push_back(std::min(width, limit));
    return fitted;
}

class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView& grid) : QObject(&grid), grid_(grid) {
        // Hidden columns and widths are read only here, so later changes to them are not followed.
        for (int column = 0; column < grid.model()->columnCount(); ++column) {
            if (!grid.isColumnHidden(column)) {
                columns_.push_back(column);
                designed_.push_back(grid.columnWidth(column));
            }
        }
        grid.viewport()->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a change of width causes a refit; a height-only resize is skipped.
        if (event->type() == QEvent::Resize && grid_.viewport()->width() != fittedTo_)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        fittedTo_ = grid_.viewport()->width();
        const std::vector<int> widths = fittedWidths(designed_, fittedTo_);
        for (std::size_t index = 0; index < columns_.size(); ++index)
            grid_.setColumnWidth(columns_[index], widths[index]);
    }

    QTableView& grid_;
    std::vector<int> columns_;
    std::vector<int> designed_;
    int fittedTo_ = -1;
};

} // namespace

void fitColumnsToWidth(QTableView& grid) {
    // Not kept: the fitter is the grid's QObject child and is deleted with the grid.
    new ColumnFitter(grid);
}

} // namespace quillox::widgets
