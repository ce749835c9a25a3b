/*
 * Tests PictureButton inside a small window: which pictures Tab reaches, which keys click a
 * focused picture, the focus frame, dimming when disabled, and setMissing disabling a picture
 * while its tooltip names what is missing. PictureWindow builds a line edit, two pictures made by
 * clickablePicture and one PictureButton constructed directly, then shows and activates the
 * window. drawn renders a picture over a white window background as opaque RGB32, so pixels
 * compare as plain colours.
 */
#include "picture_button_test.h"

#include "widgets/picture_button.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using quillox::widgets::clickablePicture;
using quillox::widgets::PictureButton;
using quillox::widgets::PictureScaling;

namespace {

// One colour but the bottom-left pixel, the see-through colour of pictures drawn transparent.
QImage solid(QColor colour) {
    // 40 pixels square, the same size as the 40 by 40 geometry each picture is given, so Stretch
    // draws it one to one.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(0, 39, Qt::magenta);
    return image;
}

// A window with a field and, after it, two clickable pictures and a plain one, active so that
// the keys go where the focus is.
struct PictureWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    PictureButton* first = clickablePicture(
        &window, {0, 30, 40, 40}, [] { return solid(Qt::red); }, PictureScaling::Stretch);
    PictureButton* second = clickablePicture(
        &window, {50, 30, 40, 40}, [] { return solid(Qt::blue); }, PictureScaling::Stretch);
    // Constructed directly rather than through clickablePicture. The tab test expects the focus
    // never to stop on it.
    PictureButton* plain = new PictureButton(&window);

    PictureWindow() {
        plain->setGeometry(100, 30, 40, 40);
        plain->SetPicture(solid(Qt::green));
        window.resize(150, 80);
        window.show();
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }
};

// The widget drawn as it shows, on a white window.
QImage drawn(PictureButton& picture) {
    // A white window background gives faded or see-through pixels a known colour to blend with.
    QPalette palette = picture.palette();
    palette.setColor(QPalette::Window, Qt::white);
    picture.setPalette(palette);
    return picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void PictureButtonTest::tabReachesOnlyTheClickablePictures() {
    PictureWindow shown;
    QTRY_VERIFY(shown.field->hasFocus());
    // Tab goes from the field to the first picture, then to the second, then wraps to the field,
    // skipping the plain picture.
    QTest::keyClick(shown.field, Qt::Key_Tab);
    QVERIFY(shown.first->hasFocus());
    QTest::keyClick(shown.first, Qt::Key_Tab);
    QVERIFY(shown.second->hasFocus());
    QTest::keyClick(shown.second, Qt::Key_Tab);
    QVERIFY(shown.field->hasFocus());

    // A disabled picture is passed over.
    shown.first->setEnabled(false);
    QTest::keyClick(shown.field, Qt::Key_Tab);
    QVERIFY(shown.second->hasFocus());

    // A mouse click does not take the focus from the field.
    shown.field->setFocus();
    // A click at the centre of the second picture must leave the focus in the field.
    QTest::mouseClick(shown.second, Qt::LeftButton, {}, {20, 20});
    QVERIFY(shown.field->hasFocus());
}

void PictureButtonTest::theKeyboardClicksTheFocusedPicture_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");
    // Return, keypad Enter and Space each click once. Ctrl+Return, a letter key, or any key on a
    // disabled picture do not click.
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << true << 1;
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << 1;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return)
                                 << Qt::KeyboardModifiers(Qt::ControlModifier) << true << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << true << 0;
    QTest::newRow("disabled") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << false << 0;
}

void PictureButtonTest::theKeyboardClicksTheFocusedPicture() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, enabled);
    QFETCH(int, clicks);
    PictureWindow shown;
    int clicked = 0;
    QObject::connect(shown.second, &PictureButton::clicked, [&clicked] { ++clicked; });
    shown.second->setFocus();
    // The picture is disabled after it has taken the focus, so the disabled row tests a key
    // reaching a focused but disabled picture.
    shown.second->setEnabled(enabled);
    QTest::keyClick(shown.second, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(clicked, clicks);

    // A key held down clicks once.
    if (clicks == 1) {
        QTest::keyPress(shown.second, static_cast<Qt::Key>(key), modifiers);
        // The final true marks an auto-repeat press. Reaching 2 means the held key clicked once
        // more and the repeat added nothing.
        QKeyEvent repeated(QEvent::KeyPress, key, modifiers, {}, true);
        QApplication::sendEvent(shown.second, &repeated);
        QTest::keyRelease(shown.second, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(clicked, 2);
    }
}

// The frame goes round the edge of the picture, in the selection colour, and goes with the
// focus.
void PictureButtonTest::theFocusedPictureWearsAFrame() {
    PictureWindow shown;
    const QImage unfocused = drawn(*shown.first);
    // Unfocused, even pixel (1, 1) shows the picture, so any frame color on the edges comes from
    // the focus.
    QCOMPARE(unfocused.pixelColor(1, 1), QColor(Qt::red));
    QTest::keyClick(shown.field, Qt::Key_Tab);
    QVERIFY(shown.first->hasFocus());
    const QImage focused = drawn(*shown.first);
    const QColor frame = shown.first->palette().color(QPalette::Highlight);
    // The middle of each of the four edges is in the highlight colour, while the centre stays red.
    for (const QPoint point : {QPoint(0, 20), QPoint(20, 0), QPoint(39, 20), QPoint(20, 39)})
        QCOMPARE(focused.pixelColor(point), frame);
    QCOMPARE(focused.pixelColor(20, 20), QColor(Qt::red));
    QTest::keyClick(shown.first, Qt::Key_Tab);
    // When the focus moves on, the whole image returns to exactly the unfocused one.
    QCOMPARE(drawn(*shown.first), unfocused);
}

// Faded towards the window's background: still the same picture, plainly not pressable.
void PictureButtonTest::aDisabledPictureIsDrawnDimmed() {
    PictureWindow shown;
    const QColor enabled = drawn(*shown.first).pixelColor(20, 20);
    shown.first->setEnabled(false);
    const QColor disabled = drawn(*shown.first).pixelColor(20, 20);
    QCOMPARE(enabled, QColor(Qt::red));
    // Red faded toward white keeps full red and raises green and blue equally.
    QCOMPARE(disabled.red(), 255);
    QVERIFY2(disabled.green() > 120 && disabled.green() == disabled.blue(),
             qPrintable(disabled.name()));
    shown.first->setEnabled(true);
    QCOMPARE(drawn(*shown.first).pixelColor(20, 20), enabled);
}

void PictureButtonTest::aPictureWaitingForSomethingSaysWhatIsMissing() {
    PictureWindow shown;
    shown.first->setToolTip("Create the folder");
    // Sends a tooltip help event at the centre and reads the text it shows, then hides the tip so
    // that the next call does not see stale text.
    const auto hint = [&shown] {
        QHelpEvent help(QEvent::ToolTip, {20, 20}, shown.first->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(shown.first, &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    };
    // A missing reason disables the picture and replaces its tooltip, so clicks are ignored.
    shown.first->setMissing("Type the folder's name");
    QVERIFY(!shown.first->isEnabled());
    QCOMPARE(hint(), QString("Type the folder's name"));
    int clicked = 0;
    QObject::connect(shown.first, &PictureButton::clicked, [&clicked] { ++clicked; });
    QTest::mouseClick(shown.first, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(clicked, 0);

    // An empty reason enables the picture again and brings back the tooltip set before.
    shown.first->setMissing({});
    QVERIFY(shown.first->isEnabled());
    QCOMPARE(hint(), QString("Create the folder"));
    QTest::mouseClick(shown.first, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(clicked, 1);
}
