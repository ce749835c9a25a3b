/*
 * Swallows left-button presses that come within the double-click interval of the last release it
 * let through, along with every double-click event. pressHeld_ marks a swallowed press so that its
 * release is swallowed too. Other buttons and other events are passed on.
 */
#include "widgets/second_click_filter.h"

#include <QApplication>
#include <QMouseEvent>

namespace quillox::widgets {

bool SecondClickFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool leftButton = (event->type() == QEvent::MouseButtonDblClick ||
                             event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonRelease) &&
                            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (!leftButton)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // A double-click event stands for the second press, so it is swallowed and so is its
        // release.
        pressHeld_ = true;
        return true;
    case QEvent::MouseButtonPress: {
        const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
        const auto interval = static_cast<quint64>(QApplication::doubleClickInterval());
        // With an interval of 400, a release at 1000 and a press at 1300 is held, but a press at
        // 1500 passes. The at >= lastRelease_ test keeps the unsigned difference from wrapping.
        pressHeld_ = released_ && at >= lastRelease_ && at - lastRelease_ < interval;
        return pressHeld_;
    }
    case QEvent::MouseButtonRelease:
        if (pressHeld_) {
            pressHeld_ = false;
            return true;
        }
        // Only releases of presses that were let through set the time that later presses are
        // measured from.
        lastRelease_ = static_cast<QMouseEvent*>(event)->timestamp();
        released_ = true;
        return false;
    default:
        return false;
    }
}

} // namespace quillox::widgets
