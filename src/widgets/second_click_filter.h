#pragma once

#include <QObject>
#include <QtGlobal>

namespace quillox::widgets {

// For controls whose click replaces what lies under the pointer, as a tile that leads into a
// folder replaces the level: the second click of a double-click, and any press soon enough
// after a click to make one, would land on what the first click put there. Such a press, and
// its release, never reach the controls the filter watches.
class SecondClickFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // When the last release that ended a press let through came, by the events' clock.
    quint64 lastRelease_ = 0;
    bool released_ = false;
    bool pressHeld_ = false;
};

} // namespace quillox::widgets
