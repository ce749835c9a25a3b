#pragma once

#include <QList>

class QWidget;

namespace quillox::widgets {

// Keeps the controls of a layout designed for a width in view when their container is
// narrower, as on a small or scaled screen: those that follow the right edge move left and
// those that stretch get narrower, by as much as the container lacks. A container as wide as
// designed or wider keeps the designed places.
void followNarrowing(QWidget& container, int designedWidth, const QList<QWidget*>& following,
                     const QList<QWidget*>& stretching);

} // namespace quillox::widgets
