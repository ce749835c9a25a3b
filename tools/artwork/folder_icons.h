#pragma once

#include "palette.h"
#include "symbols.h"

#include <QImage>

namespace quillox::artwork {

// A folder icon: the symbol in the hue on a white disc, 100 x 100 with transparent corners, times
// the density each way for denser screens.
QImage folderIcon(SymbolPainter symbol, const Hue& hue, int density = 1);

// The picture of a folder without an icon: a blank sheet with a folded corner, 100 x 100 times
// the density.
QImage blankSheet(int density = 1);

} // namespace quillox::artwork
