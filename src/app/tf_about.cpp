#include "app/tf_about.h"

#include "platform/desktop_open.h"
#include "platform/handler_guard.h"
#include "widgets/artwork.h"
#include "widgets/picture_button.h"
#include "widgets/screen_fit.h"
#include "widgets/window_design.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quillox::app {
namespace {

const QSize designedSize(886, 663);
// The button lies over the picture's plain bottom-right corner, this far from its edges.
const QSize buttonSize(105, 25);
const QPoint buttonGap(6, 3);
// The version is lettered under the tagline, as the picture's other lines are, and scaled with
// the picture; the picture leaves the place empty so that the program's own version shows.
const QRect versionBox(388, 428, 480, 32);
constexpr int versionPixelSize = 22;
const QColor versionColour(0x87, 0x96, 0xad);

} // namespace

TfAbout::TfAbout(QWidget* owner) : QWidget(owner, Qt::Window) {
    widgets::applyWindowDesign(*this, "About", designedSize, widgets::Border::Resizable);
    widgets::keepProportionsOnScreen(*this);
    setFont(widgets::designFont("Tahoma", 11));
    Image1 = new widgets::PictureButton(this);
    Image1->SetPicture(artwork::aboutPicture, widgets::PictureScaling::KeepProportions);
    Image1->setGeometry(rect());
    lVersion = new QLabel("Version " QUILLOX_VERSION, Image1);
    lVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette lettering = lVersion->palette();
    lettering.setColor(QPalette::WindowText, versionColour);
    lVersion->setPalette(lettering);
    Button1 = new QPushButton("Help, Tech Support", this);
    Button1->setGeometry(QRect(QPoint(), buttonSize));
    connect(Button1, &QPushButton::clicked, this, platform::guarded([this] { Button1Click(); }));
    widgets::nameControls({{Image1, "Image1"}, {lVersion, "lVersion"}, {Button1, "Button1"}});
    placeControls();
}

void TfAbout::Button1Click() {
    platform::openWebPage(supportPage);
}

void TfAbout::resizeEvent(QResizeEvent* event) {
    placeControls();
    QWidget::resizeEvent(event);
}

// The picture keeps its proportions, centred in the window; what lies on it follows it.
void TfAbout::placeControls() {
    Image1->setGeometry(rect());
    QRect picture(QPoint(), designedSize.scaled(size(), Qt::KeepAspectRatio));
    picture.moveCenter(rect().center());
    const qreal scale = qreal(picture.width()) / designedSize.width();
    lVersion->setGeometry(picture.x() + qRound(versionBox.x() * scale),
                          picture.y() + qRound(versionBox.y() * scale),
                          qRound(versionBox.width() * scale), qRound(versionBox.height() * scale));
    lVersion->setFont(
        widgets::designFont("DejaVu Sans", std::max(1, qRound(versionPixelSize * scale))));
    Button1->move(picture.topLeft() + QPoint(picture.width(), picture.height()) - buttonGap -
                  QPoint(buttonSize.width(), buttonSize.height()));
}

// Escape puts the box away, as its close box does.
void TfAbout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

} // namespace quillox::app
