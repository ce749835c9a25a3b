/*
 * Records each control's geometry once, when followNarrowing is called. A follower object owned by
 * the container then applies those places again, shifted or narrowed, at every resize of the
 * container. Each placement starts from the recorded geometry, not the current one, so repeated
 * resizes don't add up.
 */
#include "widgets/narrow_window_layout.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace quillox::widgets {
namespace {

struct DesignedPlace {
    QPointer<QWidget> control;
    QRect geometry;
    bool stretches;
};

class NarrowingFollower : public QObject {
public:
    NarrowingFollower(QWidget& container, int designedWidth, std::vector<DesignedPlace> places)
        : QObject(&container), container_(container), designedWidth_(designedWidth),
          places_(std::move(places)) {
        container.installEventFilter(this);
        // Placed once at construction, for the container's present width.
        place();
    }

protected:
    // Resize events pass on to the container after placing, as the filter never stops them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &container_ && event->type() == QEvent::Resize)
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        // Designed 600 and container 520 give a lack of 80: followers move 80 left and stretchers
        // lose 80 in width, while 650 gives 0 and the designed places.
        const int lack = std::max(0, designedWidth_ - container_.width());
        for (const DesignedPlace& place : places_) {
            // The QPointer turns null once its control is deleted, and that entry is skipped.
            if (!place.control)
                continue;
            QRect geometry = place.geometry;
            if (place.stretches)
                geometry.setWidth(std::max(1, geometry.width() - lack));
            else
                geometry.translate(-lack, 0);
            place.control->setGeometry(geometry);
        }
    }

    QWidget& container_;
    const int designedWidth_;
    const std::vector<DesignedPlace> places_;
};

} // namespace

void followNarrowing(QWidget& container, int designedWidth, const QList<QWidget*>& following,
                     const QList<QWidget*>& stretching) {
    std::vector<DesignedPlace> places;
    for (QWidget* control : following)
        places.push_back({control, control->geometry(), false});
    for (QWidget* control : stretching)
        places.push_back({control, control->geometry(), true});
    // The follower is a child of the container and lives as long as it does.
    new NarrowingFollower(container, designedWidth, std::move(places));
}

} // namespace quillox::widgets
