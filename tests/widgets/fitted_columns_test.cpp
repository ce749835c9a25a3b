// A grid whose columns are fitted to its width shows every column, whatever the width and
// whether its rows need the vertical scroll bar.

#include "widgets/fitted_columns.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>
#include <ostream>

namespace quillox::widgets {
namespace {

struct Fitting {
    const char* name;
    QList<int> designed;
    int gridWidth;
    int rows;
    // -1 for a column cut down to fit, as far as the others are.
    QList<int> expected;
};

void PrintTo(const Fitting& fitting, std::ostream* out) {
    *out << fitting.name;
}

class FittedColumnsTest : public ::testing::TestWithParam<Fitting> {};

TEST_P(FittedColumnsTest, EveryColumnLiesWithinTheGrid) {
    const Fitting& fitting = GetParam();
    // The model has one column more than there are designed widths, and that last column is hidden
    // below.
    QStandardItemModel model(fitting.rows, static_cast<int>(fitting.designed.size()) + 1);
    QTableView grid;
    grid.setModel(&model);
    // Lowers the minimum section size so it does not stop a column from being cut to the width the
    // fitting computes.
    grid.horizontalHeader()->setMinimumSectionSize(10);
    for (int column = 0; column < fitting.designed.size(); ++column)
        grid.setColumnWidth(column, fitting.designed[column]);
    // A column not shown takes no room.
    grid.hideColumn(static_cast<int>(fitting.designed.size()));
    // The fitting is set up before the grid is resized and shown, so it must follow later size
    // changes rather than act once.
    fitColumnsToWidth(grid);
    grid.resize(fitting.gridWidth, 225);
    grid.show();
    QCoreApplication::processEvents();

    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    // The cases use either 3 rows or 60, so in a 225-pixel-high grid only the 60-row cases need
    // the vertical bar.
    EXPECT_EQ(grid.verticalScrollBar()->isVisible(), fitting.rows > 20);
    int total = 0;
    int cut = -1;
    for (int column = 0; column < fitting.designed.size(); ++column) {
        total += grid.columnWidth(column);
        // A column with an expected width must match it exactly. All columns marked -1 must share
        // the width of the first one.
        if (fitting.expected[column] >= 0) {
            EXPECT_EQ(grid.columnWidth(column), fitting.expected[column]) << column;
        } else if (cut < 0) {
            cut = grid.columnWidth(column);
        } else {
            EXPECT_EQ(grid.columnWidth(column), cut) << column;
        }
    }
    EXPECT_LE(total, grid.viewport()->width());
    // Cut no more than the rounding needs.
    EXPECT_GT(total + static_cast<int>(fitting.designed.size()), grid.viewport()->width());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, FittedColumnsTest,
    ::testing::Values(
        Fitting{"TheWidestAloneCut", {100, 120, 654}, 538, 3, {100, 120, -1}},
        Fitting{"TheWidestAloneCutBesideTheScrollBar", {100, 120, 654}, 538, 60, {100, 120, -1}},
        Fitting{"AllCutAlike", {232, 290, 654}, 538, 3, {-1, -1, -1}},
        Fitting{"AllCutAlikeBesideTheScrollBar", {232, 290, 654}, 538, 60, {-1, -1, -1}},
        Fitting{"TwoCutAlike", {60, 290, 654}, 400, 3, {60, -1, -1}}),
    [](const ::testing::TestParamInfo<Fitting>& info) { return std::string(info.param.name); });

TEST(FittedColumns, ColumnsThatFitKeepTheirDesignedWidths) {
    QStandardItemModel model(3, 3);
    QTableView grid;
    grid.setModel(&model);
    const QList<int> designed{232, 290, 108};
    for (int column = 0; column < 3; ++column)
        grid.setColumnWidth(column, designed[column]);
    fitColumnsToWidth(grid);
    grid.resize(400, 225);
    grid.show();
    QCoreApplication::processEvents();
    // Widening to 952 pixels leaves room for the designed 630, so the columns return to their
    // designed widths and not to the cut widths.
    grid.resize(952, 225);
    QCoreApplication::processEvents();
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(grid.columnWidth(column), designed[column]) << column;
}

} // namespace
} // namespace quillox::widgets
