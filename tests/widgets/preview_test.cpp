#include "preview_test.h"

#include "widgets/preview_pane.h"
#include "widgets/preview_window.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using quillox::widgets::PreviewPane;
using quillox::widgets::PreviewWindow;

namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A pane of a square's size, shown, so that it is drawn as on the screen.
struct ShownPane {
    QWidget window;
    PreviewPane* pane = new PreviewPane(&window);

    ShownPane() {
        pane->setGeometry(0, 0, 200, 200);
        window.resize(200, 200);
        window.show();
    }

    QImage drawn() const { return pane->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QColor middle() const {
        const QImage image = drawn();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

const QColor red(255, 0, 0);

} // namespace

void PreviewTest::thePaneShowsTheKindAtOnceAndOnlyThePictureOfItsFile() {
    ShownPane shown;
    const QImage empty = shown.drawn();
    shown.pane->expect("/store/letter.pdf");
    QVERIFY2(shown.drawn() != empty, "no icon while the picture is awaited");

    shown.pane->showPicture("/store/other.pdf", filled({50, 50}, red));
    QVERIFY(shown.middle() != red);
    shown.pane->showPicture("/store/letter.pdf", filled({50, 50}, red));
    QCOMPARE(shown.middle(), red);

    // A picture asked for before another file was named comes too late.
    shown.pane->expect("/store/scan.bmp");
    QVERIFY(shown.middle() != red);
    shown.pane->showPicture("/store/letter.pdf", filled({50, 50}, red));
    QVERIFY(shown.middle() != red);
}

void PreviewTest::thePaneSaysWhyItsFileCannotBePreviewed() {
    ShownPane shown;
    auto* reason = shown.pane->findChild<QLabel*>("lReason");
    QVERIFY(reason);
    shown.pane->expect("/store/letter.pdf");
    shown.pane->showUnavailable("/store/other.pdf", "the file is damaged");
    QVERIFY(!reason->isVisible());
    shown.pane->showUnavailable("/store/letter.pdf", "the file is damaged");
    QVERIFY(reason->isVisible());
    QCOMPARE(reason->text(), QString("Could not be previewed: the file is damaged"));
    // The next file starts afresh.
    shown.pane->expect("/store/scan.bmp");
    QVERIFY(!reason->isVisible());
}

// A wide picture fills the width and is centred: red across the middle, none above it.
void PreviewTest::aPictureKeepsItsProportions() {
    ShownPane shown;
    shown.pane->expect("/store/wide.png");
    shown.pane->showPicture("/store/wide.png", filled({400, 100}, red));
    const QImage drawn = shown.drawn();
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), red);
    QCOMPARE(drawn.pixelColor(20, drawn.height() / 2), red);
    QVERIFY(drawn.pixelColor(drawn.width() / 2, drawn.height() / 4) != red);
}

// Each key press asks for the page it turns to, or for nothing at either end.
void PreviewTest::theKeysTurnTheLargePreviewsPagesWithinTheDocument() {
    PreviewWindow window(nullptr);
    QSignalSpy wanted(&window, &PreviewWindow::pageWanted);
    auto* pageText = window.findChild<QLabel*>("lPage");
    window.showDocument("/store/report.pdf");
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(wanted.at(0).at(0).toString(), QString("/store/report.pdf"));
    QCOMPARE(wanted.at(0).at(1).toInt(), 0);
    QVERIFY(wanted.at(0).at(2).toInt() > 0);
    // Until the first page tells how many there are, there is nothing to turn to.
    QTest::keyClick(&window, Qt::Key_PageDown);
    QCOMPARE(wanted.count(), 1);
    window.showPage("/store/report.pdf", 0, 3, filled({30, 40}, red));
    QCOMPARE(pageText->text(), QString("Page 1 of 3"));

    const struct {
        Qt::Key key;
        int asked; // -1: nothing asked
    } presses[] = {{Qt::Key_PageUp, -1},   {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2},
                   {Qt::Key_PageDown, -1}, {Qt::Key_Home, 0},     {Qt::Key_End, 2},
                   {Qt::Key_PageUp, 1}};
    for (const auto& press : presses) {
        wanted.clear();
        QTest::keyClick(&window, press.key);
        if (press.asked < 0) {
            QCOMPARE(wanted.count(), 0);
            continue;
        }
        QCOMPARE(wanted.count(), 1);
        QCOMPARE(wanted.at(0).at(1).toInt(), press.asked);
        QCOMPARE(pageText->text(), QString("Page %1 of 3").arg(press.asked + 1));
    }
    // A page turned away from comes too late to be shown.
    auto* page = window.findChild<PreviewPane*>("pPage");
    window.showPage("/store/report.pdf", 2, 3, filled({30, 40}, red));
    QVERIFY(page->grab().toImage().pixelColor(page->width() / 2, page->height() / 2) != red);
}

void PreviewTest::theLargePreviewClosesOnEscapeAndSpace_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("space") << int(Qt::Key_Space);
}

void PreviewTest::theLargePreviewClosesOnEscapeAndSpace() {
    QFETCH(int, key);
    PreviewWindow window(nullptr);
    window.showDocument("/store/report.pdf");
    QVERIFY(window.isVisible());
    QTest::keyClick(&window, Qt::Key(key));
    QVERIFY(!window.isVisible());
    // Closed, it holds no file whose pages could still come.
    QCOMPARE(window.path(), QString());
}
