#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace quillox::widgets {

// Where a window's frame goes so that the whole of it lies in the available area: a window
// too large for it is shrunk to fit, keeping its proportions when told to, and centred; one
// that fits but lies partly outside is moved in by as little as it takes. The client area
// and the frame's margins are given separately, since only the client area can shrink.
QRect fittedClientArea(QRect client, QMargins frame, QRect available, bool keepProportions);

// A window whose contents are one picture scaled keeping its proportions keeps them when it
// is fitted to the screen.
void keepProportionsOnScreen(QWidget& window);

// Fits the window to its screen's available area as fittedClientArea says; the frame's
// margins are the window manager's once known, else those of a framed window of the program.
void fitToScreen(QWidget& window);

// Fits every top-level window of the application when it is shown, and again once the window
// manager has put its frame around it: no window is ever larger than its screen's available
// area nor placed outside it, whatever scale the desktop draws at.
class ScreenFit : public QObject {
public:
    explicit ScreenFit(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the window manager has framed the window since it was fitted without its frame.
    static bool frameArrived(const QWidget& window);
    static void fitShown(QWidget& window);
};

} // namespace quillox::widgets
