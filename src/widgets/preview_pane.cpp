/*
 * Shows one file's preview in a sunken frame. expect names the file and draws its kind's icon;
 * later calls to showPicture or showUnavailable replace it only when their path matches the one
 * named, so replies for files named earlier are dropped. The picture is scaled to the area above
 * the reason label at the screen's pixel ratio, and the result is kept in scaled_ until that size
 * in pixels changes. longestSide tells a caller how large a picture would fill the pane.
 */
#include "widgets/preview_pane.h"

#include "widgets/kind_icon.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace quillox::widgets {
namespace {

constexpr int iconSide = 64;

} // namespace

PreviewPane::PreviewPane(QWidget* parent) : QFrame(parent), reason_(new QLabel(this)) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    reason_->setObjectName("lReason");
    reason_->setAlignment(Qt::AlignCenter);
    reason_->setWordWrap(true);
    reason_->hide();
    auto* layout = new QVBoxLayout(this);
    // The stretch takes all room above the label, so the label sits at the bottom and the space
    // above is left for painting.
    layout->addStretch(1);
    layout->addWidget(reason_);
}

void PreviewPane::expect(const QString& path) {
    path_ = path;
    icon_ = path.isEmpty() ? QIcon() : kindIcon(path);
    // Dropping the old picture and its scaled copy makes the new file's icon show until its own
    // picture comes.
    picture_ = {};
    scaled_ = {};
    reason_->clear();
    reason_->hide();
    setToolTip(path);
    update();
}

void PreviewPane::showPicture(const QString& path, const QImage& picture) {
    // An empty path is refused even when path_ is empty too, as after expect({}).
    if (path != path_ || path.isEmpty())
        return;
    picture_ = picture;
    scaled_ = {};
    reason_->hide();
    update();
}

void PreviewPane::showUnavailable(const QString& path, const QString& reason) {
    if (path != path_ || path.isEmpty())
        return;
    picture_ = {};
    scaled_ = {};
    reason_->setText("Could not be previewed: " + reason);
    reason_->show();
    update();
}

int PreviewPane::longestSide() const {
    // A pane not yet laid out may be smaller than its minimum, so the size is taken as at least
    // 120 by 120. At 240 by 320 with a ratio of 1.5, this gives ceil(320 * 1.5) = 480.
    const QSize shown = size().expandedTo(minimumSizeHint());
    return static_cast<int>(
        std::ceil(std::max(shown.width(), shown.height()) * devicePixelRatioF()));
}

QSize PreviewPane::sizeHint() const {
    return {240, 320};
}

QSize PreviewPane::minimumSizeHint() const {
    return {120, 120};
}

QRect PreviewPane::pictureArea() const {
    QRect area = contentsRect().marginsRemoved({4, 4, 4, 4});
    if (reason_->isVisible())
        area.setBottom(std::min(area.bottom(), reason_->geometry().top() - 4));
    return area;
}

void PreviewPane::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = pictureArea();
    if (area.isEmpty())
        return;
    QPainter painter(this);
    if (picture_.isNull()) {
        if (icon_.isNull())
            return;
        // The icon is 64 pixels square, or smaller to fit the area, and centred in it.
        QRect place(QPoint(), QSize(iconSide, iconSide).boundedTo(area.size()));
        place.moveCenter(area.center());
        icon_.paint(&painter, place);
        return;
    }
    // Scaled once for each size of the pane, from the picture's pixels to the screen's.
    const qreal ratio = devicePixelRatioF();
    // A 1000 by 500 picture in a 200 by 300 area at ratio 2 is fitted to 400 by 600 device pixels,
    // giving 400 by 200.
    const QSize pixels = picture_.size().scaled(area.size() * ratio, Qt::KeepAspectRatio);
    if (scaled_.size() != pixels) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // With the ratio set, the 400 by 200 pixmap measures 200 by 100 in widget coordinates,
        // which is the size centred below.
        scaled_.setDevicePixelRatio(ratio);
    }
    QRect place(QPoint(), scaled_.deviceIndependentSize().toSize());
    place.moveCenter(area.center());
    painter.drawPixmap(place.topLeft(), scaled_);
}

} // namespace quillox::widgets
