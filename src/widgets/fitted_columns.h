#pragma once

class QTableView;

namespace quillox::widgets {

// Keeps the grid's shown columns within its viewport's width, so that no column hides behind a
// horizontal scroll bar: whenever that width changes, the columns get their designed widths
// (those they have when this is called), the widest cut down, equally, as far as needed. The
// user may still widen a column by hand until the width changes again.
void fitColumnsToWidth(QTableView& grid);

} // namespace quillox::widgets
