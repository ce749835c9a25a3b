/*
 * Times each outermost event delivery and keeps the longest, which restartTiming clears; nested
 * deliveries count within their outer event.
 */
#include "event_timing_application.h"

#include <algorithm>

bool EventTimingApplication::notify(QObject* receiver, QEvent* event) {
    // Nested deliveries pass straight through, untimed.
    if (depth_ > 0)
        return QGuiApplication::notify(receiver, event);
    QElapsedTimer timer;
    timer.start();
    ++depth_;
    const bool handled = QGuiApplication::notify(receiver, event);
    --depth_;
    longestNs_ = std::max(longestNs_, timer.nsecsElapsed());
    return handled;
}

void EventTimingApplication::restartTiming() {
    longestNs_ = 0;
}
