/*
 * Checks, under an X server with a window manager, that each window's frame fits the desktop's
 * work area, that clickable controls lie inside their windows, and that pictures are drawn at the
 * screen's device pixel ratio. The work area and the frames are read by running xprop and xwininfo
 * and taking integers out of their text, so the window manager's own placement is measured rather
 * than Qt's geometry. initTestCase fails the run unless the platform is xcb and the root window
 * lists _NET_FRAME_EXTENTS. Windows are shown one at a time, and each but fMain is hidden again
 * before the next.
 */
#include "scaled_screen_test.h"

#include "app/tf_about.h"
#include "app/tf_main.h"
#include "app_run.h"
#include "filing/tf_new_dir.h"
#include "filing/tf_new_doc.h"
#include "retrieval/tf_browse.h"
#include "retrieval/tf_move_doc.h"
#include "retrieval/tf_search.h"
#include "scan/tf_scan.h"
#include "widgets/artwork.h"
#include "widgets/picture_button.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

// What an X tool says, or nothing when it fails.
QString xAnswer(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // A tool that is missing, runs over five seconds or exits non-zero yields an empty string,
    // which callers read as no answer because numbers() of it is empty.
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromLatin1(process.readAllStandardOutput());
}

// Every signed integer in the text, in order: "0, 27, 1920, 1053" gives 0, 27, 1920 and 1053.
QList<int> numbers(const QString& text) {
    QList<int> found;
    for (const auto& match : QRegularExpression("-?\\d+").globalMatch(text))
        found.append(match.captured().toInt());
    return found;
}

int xwininfoField(const QString& answer, const QString& field) {
    // The integer after "field:" in xwininfo's text, or -1 when the field is not there.
    const auto match = QRegularExpression(field + ":\\s*(-?\\d+)").match(answer);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The area the window manager leaves to windows, in the screen's pixels.
QRect workArea() {
    // _NET_WORKAREA holds x, y, width and height for each desktop, so the first four numbers are
    // the first desktop's area.
    const QList<int> area =
        numbers(xAnswer("xprop", {"-root", "-notype", "_NET_WORKAREA"}).section('=', 1));
    // Fewer than four numbers give an empty rectangle, which the frame test rejects.
    return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
}

// The window's frame as the window manager drew it, in the screen's pixels; empty until the
// window manager has framed the window.
QRect frameOnScreen(const QWidget& window) {
    const QString id = QString::number(window.winId());
    // On xcb the winId is the X window's id, which is what xprop and xwininfo take after -id.
    const QList<int> extents =
        numbers(xAnswer("xprop", {"-id", id, "-notype", "_NET_FRAME_EXTENTS"}).section('=', 1));
    const QString info = xAnswer("xwininfo", {"-id", id});
    if (extents.size() != 4 || info.isEmpty())
        return {};
    // _NET_FRAME_EXTENTS lists left, right, top and bottom, which is why the indices are taken in
    // that order.
    const int left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
    // xwininfo gives the client area; the frame adds the extents around it. A client at 100,80
    // sized 800x600 with extents 2,2,30,2 gives a frame at 98,50 sized 804x632.
    return {xwininfoField(info, "Absolute upper-left X") - left,
            xwininfoField(info, "Absolute upper-left Y") - top,
            xwininfoField(info, "Width") + left + right,
            xwininfoField(info, "Height") + top + bottom};
}

QString text(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

bool insideAScrollArea(const QWidget& control, const QWidget& window) {
    // Only parents below the window are checked; a control inside a scroll area may lie outside
    // the window and still be reached by scrolling.
    for (const QWidget* above = control.parentWidget(); above && above != &window;
         above = above->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(above))
            return true;
    return false;
}

// The buttons and the pictures the user clicks (those with the pointing hand), outside scrolled
// lists, that lie partly or wholly outside the window.
QStringList controlsOutside(const QWidget& window) {
    QStringList outside;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Any button counts; a PictureButton counts only when it shows the pointing hand.
        const bool clickable = qobject_cast<const QAbstractButton*>(control) ||
                               (qobject_cast<const quillox::widgets::PictureButton*>(control) &&
                                control->cursor().shape() == Qt::PointingHandCursor);
        if (!clickable || !control->isVisible() || insideAScrollArea(*control, window))
            continue;
        // The area is in window coordinates, and contains() needs all of it inside, so a control
        // one pixel over is listed.
        const QRect area(control->mapTo(&window, QPoint()), control->size());
        if (!window.rect().contains(area))
            outside << control->objectName() + " at " + text(area);
    }
    return outside;
}

} // namespace

void ScaledScreenTest::initTestCase() {
    if (QApplication::platformName() != "xcb" ||
        !xAnswer("xprop", {"-root", "_NET_SUPPORTED"}).contains("_NET_FRAME_EXTENTS"))
        QFAIL("This test needs an X server with a window manager that reports frames.");
}

void ScaledScreenTest::everyWindowsFrameLiesInTheWorkArea() {
    TestHome home;
    AppRun run(home);
    const QRect available = workArea();
    QVERIFY(!available.isEmpty());
    for (QWidget* window :
         QList<QWidget*>{fMain, fAbout, fNewDoc, fBrowse, fSearch, fMoveDoc, fScan, fNewDir}) {
        const QString name = window->metaObject()->className();
        window->show();
        // QTRY_VERIFY2 polls until the window manager has framed the window, failing if it never
        // does.
        QTRY_VERIFY2(!frameOnScreen(*window).isEmpty(), qPrintable(name));
        // Fitting follows the framing; the frame settles once it is done.
        QTRY_VERIFY2(
            available.contains(frameOnScreen(*window)),
            qPrintable(
                name + " framed at " + text(frameOnScreen(*window)) + " qt " +
                text(window->geometry()) + " frame " + text(window->frameGeometry()) +
                QString(" min %1x%2").arg(window->minimumWidth()).arg(window->minimumHeight()) +
                " in the work area " + text(available)));
        QVERIFY2(controlsOutside(*window).isEmpty(),
                 qPrintable(name + ": " + controlsOutside(*window).join(", ")));
        if (window != fMain)
            window->hide();
    }
    QVERIFY2(home.errors.isEmpty(), qPrintable(home.errors.join('\n')));
}

// A picture shown larger than its pixels would be blurred on a dense screen: those pictures come
// drawn for it.
void ScaledScreenTest::thePicturesAreDrawnForTheScreensDensity() {
    TestHome home;
    AppRun run(home);
    // qRound turns a fractional ratio into whole device pixels: 1.5 gives 2.
    const int density = qRound(qApp->devicePixelRatio());
    fAbout->show();
    const QImage about = control<quillox::widgets::PictureButton>(fAbout, "Image1")->Picture();
    QCOMPARE(about.devicePixelRatio(), qreal(density));
    // The expected size is the design size times the density: at 2, 1772x1326.
    QCOMPARE(about.size(), QSize(886, 663) * density);
    for (const QImage& shown :
         {quillox::artwork::mainDropPictureShown(), quillox::artwork::mainScanPictureShown(),
          quillox::artwork::mainBrowsePictureShown()}) {
        QCOMPARE(shown.devicePixelRatio(), qreal(density));
        QCOMPARE(shown.size(), QSize(154, 200) * density);
    }
    for (const QImage& icon :
         {quillox::artwork::blankSheet(), quillox::artwork::folderIcons().front(),
          quillox::artwork::folderIcons().back()}) {
        QCOMPARE(icon.devicePixelRatio(), qreal(density));
        QCOMPARE(icon.size(), QSize(100, 100) * density);
    }
}

// Stripes a device pixel wide once scaled: scaled to the design's pixels instead and then
// stretched to the screen's, they would blur into grey.
void ScaledScreenTest::aLargePictureShownSmallIsScaledToTheScreensPixels() {
    const int density = qRound(qApp->devicePixelRatio());
    // Stripes of 8/density pixels shrink to one device pixel each: at density 1 an 800-pixel image
    // shown in 100 pixels scales by 1/8, at density 2 into 200 pixels by 1/4.
    const int stripe = 8 / density;
    QImage stripes(800, 800, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        // Even stripes are black, odd ones white.
        const QRgb colour = (x / stripe) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, colour);
    }
    quillox::widgets::PictureButton picture;
    picture.SetPicture(stripes);
    picture.resize(100, 100);
    const QImage drawn = picture.grab().toImage();
    // grab() renders at the device pixel ratio, so the image holds 100x100 times the density.
    QCOMPARE(drawn.size(), QSize(100, 100) * density);
    int mostApart = 0;
    const int row = drawn.height() / 2;
    // The largest grey step between neighbours on the middle row: sharp stripes step by 255, while
    // stripes blurred into grey step far less.
    for (int x = 1; x < drawn.width(); ++x)
        mostApart = std::max(mostApart,
                             std::abs(qGray(drawn.pixel(x, row)) - qGray(drawn.pixel(x - 1, row))));
    QVERIFY2(mostApart > 128, qPrintable(QString::number(mostApart)));
}
