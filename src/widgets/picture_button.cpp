#include "widgets/picture_button.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace quillox::widgets {
namespace {

QImage withKeyColourTransparent(const QImage& image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return result;
}

// A disabled picture lets the window's background show through, so that it reads as faded.
constexpr qreal disabledOpacity = 0.35;

} // namespace

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {}

void PictureButton::SetPicture(const QImage& image, PictureScaling scaling, bool transparent) {
    SetPicture([image] { return image; }, scaling, transparent);
}

void PictureButton::SetPicture(PictureSource source, PictureScaling scaling, bool transparent) {
    source_ = std::move(source);
    transparent_ = transparent;
    image_ = {};
    shownSource_ = nullptr;
    shown_ = {};
    scaling_ = scaling;
    scaled_ = {};
    update();
}

const QImage& PictureButton::Picture() const {
    if (source_) {
        const QImage read = source_();
        image_ = transparent_ ? withKeyColourTransparent(read) : read;
        source_ = nullptr;
    }
    return image_;
}

void PictureButton::setShownPicture(PictureSource shown) {
    shownSource_ = std::move(shown);
    shown_ = {};
    update();
}

void PictureButton::setMissing(const QString& missing) {
    missing_ = missing;
    setEnabled(missing.isEmpty());
}

// While disabled for something missing, the hint says what is missing instead of what the
// picture does.
bool PictureButton::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !isEnabled() && !missing_.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), missing_, this);
        return true;
    }
    return QWidget::event(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    drawPicture(painter);
    // Drawn in the selection colour rather than by the style, whose faint frame would be lost
    // on a picture.
    if (hasFocus()) {
        painter.setOpacity(1);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void PictureButton::drawPicture(QPainter& painter) {
    if (shownSource_) {
        shown_ = shownSource_();
        shownSource_ = nullptr;
    }
    if (!shown_.isNull() && shown_.size() == size() * devicePixelRatio()) {
        painter.drawImage(rect(), shown_);
        return;
    }
    if (Picture().isNull())
        return;
    QRect target = rect();
    if (scaling_ == PictureScaling::KeepProportions) {
        const QSize size = image_.size().scaled(target.size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), size);
        target.moveCenter(rect().center());
    }
    // A large picture shown small is scaled once for its box, not at every paint.
    if (image_.width() > 2 * target.width() || image_.height() > 2 * target.height()) {
        const QSize pixels = target.size() * devicePixelRatio();
        if (scaled_.size() != pixels) {
            scaled_ = QPixmap::fromImage(
                image_.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            scaled_.setDevicePixelRatio(devicePixelRatio());
        }
        painter.drawPixmap(target.topLeft(), scaled_);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

// Return and Space click the focused picture, once for a held key.
void PictureButton::keyPressEvent(QKeyEvent* event) {
    const bool clickKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                          event->key() == Qt::Key_Space;
    if (!clickKey || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!event->isAutoRepeat())
        emit clicked();
}

// A press begun before the picture was disabled does not end in a click.
void PictureButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        pressed_ = false;
    QWidget::changeEvent(event);
}

PictureButton* clickablePicture(QWidget* parent, QRect geometry,
                                PictureButton::PictureSource source, PictureScaling scaling,
                                const QString& hint) {
    auto* picture = new PictureButton(parent);
    picture->setGeometry(geometry);
    picture->SetPicture(std::move(source), scaling, true);
    picture->setToolTip(hint);
    picture->setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click with the mouse leaves the focus where it was.
    picture->setFocusPolicy(Qt::TabFocus);
    return picture;
}

} // namespace quillox::widgets
