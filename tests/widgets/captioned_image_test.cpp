/*
 * Tests the captioned tile: clicks on the picture or the caption reach the handler with the tile,
 * the tile grows to fit a wrapped or unbreakable caption, and an ampersand marks an underlined
 * accelerator. main also runs the message box, tile flow panel, picture button and preview tests
 * under one QApplication.
 */
#include "widgets/captioned_image.h"
#include "widgets/picture_button.h"

#include "message_box_test.h"
#include "picture_button_test.h"
#include "preview_test.h"
#include "test_classes.h"
#include "tile_flow_panel_test.h"

#include <QApplication>
#include <QTest>

using quillox::widgets::TCaptionedImage;

class CaptionedImageTest : public QObject {
    Q_OBJECT

private slots:
    void aClickOnPictureOrCaptionReachesTheHandlerWithTheTile() {
        TCaptionedImage tile;
        tile.SetCaption("TAX FOLDER");
        tile.SetTag(7);
        QList<int> tags;
        tile.SetOnClick([&](TCaptionedImage& sender) { tags << sender.Tag(); });
        tile.show();
        // y 50 falls on the picture and y 112 lies below the tile's 105-pixel width, in the
        // caption, so both parts are clicked.
        QTest::mouseClick(&tile, Qt::LeftButton, {}, {50, 50});
        QTest::mouseClick(&tile, Qt::LeftButton, {}, {50, 112});
        QCOMPARE(tags, QList<int>({7, 7}));
    }

    // Passes if a click with no handler set neither crashes nor fails.
    void aTileWithoutHandlerIgnoresClicks() {
        TCaptionedImage tile;
        tile.show();
        QTest::mouseClick(&tile, Qt::LeftButton, {}, {50, 50});
    }

    void theTileEnclosesPictureAndWholeCaption() {
        TCaptionedImage empty;
        QCOMPARE(empty.width(), 105);
        QVERIFY(empty.height() > 105);
        const int oneLine = empty.height();

        TCaptionedImage wrapped;
        wrapped.SetCaption("HOUSEHOLD BILLS AND INSURANCE PAPERS FOLDER");
        QCOMPARE(wrapped.width(), 105);
        // Taking oneLine - 105 as one caption line's height, a oneLine of 125 means the wrapped
        // tile must reach at least 165, room for three lines.
        QVERIFY(wrapped.height() >= oneLine + 2 * (oneLine - 105));

        // One word wider than the picture is not broken: the tile widens around it.
        TCaptionedImage wide;
        wide.SetCaption("SUPERCALIFRAGILISTICEXPIALIDOCIOUS");
        QVERIFY(wide.width() > 105);
        QCOMPARE(wide.height(), oneLine);
    }

    void theAcceleratorIsDrawnUnderlined() {
        TCaptionedImage plain;
        plain.SetCaption("AB FOLDER");
        TCaptionedImage marked;
        marked.SetCaption("A&B FOLDER");
        // Equal sizes show the ampersand takes no room, so the differing pixels can only come from
        // the drawn underline.
        QCOMPARE(marked.size(), plain.size());
        QVERIFY(marked.grab().toImage() != plain.grab().toImage());
    }

    void anAmpersandUnderlinesTheNextCharacter_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accelerator") << "A&B FOLDER"
                                     << "AB FOLDER";
        QTest::newRow("double") << "A&&B"
                                << "A&B";
        // The caption is not read as rich text, so tags stay as visible characters.
        QTest::newRow("markup kept as text") << "<b>"
                                             << "<b>";
    }

    void anAmpersandUnderlinesTheNextCharacter() {
        QFETCH(QString, caption);
        QFETCH(QString, shown);
        TCaptionedImage tile;
        tile.SetCaption(caption);
        // Caption keeps the ampersands exactly as set, while shownCaption is the text that is
        // drawn.
        QCOMPARE(tile.Caption(), caption);
        QCOMPARE(tile.shownCaption(), shown);
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CaptionedImageTest captionedImage;
    MessageBoxTest messageBox;
    TileFlowPanelTest tileFlowPanel;
    PictureButtonTest pictureButton;
    PreviewTest preview;
    return runTestClasses(argc, argv,
                          {&captionedImage, &messageBox, &tileFlowPanel, &pictureButton, &preview});
}

#include "captioned_image_test.moc"
