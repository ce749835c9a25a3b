#include "widgets/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace quillox::widgets {
namespace {

const char* const keepsProportionsProperty = "quilloxKeepsProportions";
// Set while the window manager has yet to frame a shown window.
const char* const framePendingProperty = "quilloxFramePending";

bool isFramed(const QWidget& window) {
    return window.frameGeometry() != window.geometry();
}

QMargins frameMarginsOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// A window manager frames a window only once it is mapped; until then the frame is taken to be
// that of another framed window of the program, which the same window manager drew.
QMargins expectedFrame(const QWidget& window) {
    if (isFramed(window))
        return frameMarginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && isFramed(*other))
            return frameMarginsOf(*other);
    }
    return {};
}

// The program's windows and dialogs, which the window manager frames; menus, tooltips and the
// like are placed by the toolkit, unframed.
QWidget* windowShownIn(const QWindow& handle) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == &handle)
            return (window->windowType() == Qt::Window || window->windowType() == Qt::Dialog) &&
                           !window->windowFlags().testFlag(Qt::FramelessWindowHint)
                       ? window
                       : nullptr;
    }
    return nullptr;
}

// The shift along one axis that brings [start, end] inside [low, high], the start first when
// it cannot hold both.
int shiftInside(int start, int end, int low, int high) {
    if (end > high)
        return std::max(high - end, low - start);
    return start < low ? low - start : 0;
}

} // namespace

QRect fittedClientArea(QRect client, QMargins frame, QRect available, bool keepProportions) {
    const QSize room = available.size().shrunkBy(frame).expandedTo({1, 1});
    if (client.width() > room.width() || client.height() > room.height()) {
        const QSize size = keepProportions
                               ? client.size().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1})
                               : client.size().boundedTo(room);
        QRect outer = QRect(QPoint(), size).marginsAdded(frame);
        outer.moveCenter(available.center());
        return outer.marginsRemoved(frame);
    }
    const QRect outer = client.marginsAdded(frame);
    return client.translated(
        shiftInside(outer.left(), outer.right(), available.left(), available.right()),
        shiftInside(outer.top(), outer.bottom(), available.top(), available.bottom()));
}

void keepProportionsOnScreen(QWidget& window) {
    window.setProperty(keepsProportionsProperty, true);
}

void fitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    // On a scaled screen the frame's margins come rounded to whole pixels of the design, and a
    // border a device pixel wide may count as none: a pixel more each way keeps the frame inside.
    const QMargins frame = expectedFrame(window) +
                           (screen->devicePixelRatio() > 1 ? QMargins(1, 1, 1, 1) : QMargins());
    const QRect client = window.geometry();
    const QRect fitted = fittedClientArea(client, frame, screen->availableGeometry(),
                                          window.property(keepsProportionsProperty).toBool());
    if (fitted.size() != client.size()) {
        if (window.minimumSize() == window.maximumSize()) {
            window.setFixedSize(fitted.size());
        } else {
            window.setMinimumSize(window.minimumSize().boundedTo(fitted.size()));
            window.resize(fitted.size());
        }
    }
    // A window is moved by its frame, as the toolkit knows the frame.
    if (fitted.topLeft() != client.topLeft())
        window.move(window.pos() + fitted.topLeft() - client.topLeft());
}

ScreenFit::ScreenFit(QObject* parent) : QObject(parent) {}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Expose) && watched->isWindowType()) {
        QWidget* window = windowShownIn(*static_cast<QWindow*>(watched));
        // The native window's showing comes after the widget's own, in which a window may still
        // place or size itself, and before the window system maps it. A window is exposed
        // once mapped, in its frame; it may also move into the frame.
        if (window && (type == QEvent::Show || frameArrived(*window)))
            fitShown(*window);
    } else if (type == QEvent::Move && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && frameArrived(*window))
            fitShown(*window);
    }
    return QObject::eventFilter(watched, event);
}

bool ScreenFit::frameArrived(const QWidget& window) {
    return window.property(framePendingProperty).toBool() && isFramed(window);
}

// Fitted at its showing with the frame it is expected to get, and once more when it has it.
void ScreenFit::fitShown(QWidget& window) {
    fitToScreen(window);
    window.setProperty(framePendingProperty, !isFramed(window));
}

} // namespace quillox::widgets
