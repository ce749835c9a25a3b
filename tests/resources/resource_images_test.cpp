// The pictures compiled into the program have the sizes and pixel forms the windows rely on.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The bit count field of the BMP info header; QImage reads 24-bit pictures as 32-bit ones.
int bmpBitsPerPixel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Thirty bytes are the 14-byte file header and the first 16 bytes of the info header, enough
    // to reach the two-byte count at offset 28. A file that cannot be opened or is shorter gives
    // 0, which no test accepts.
    const QByteArray header = file.read(30);
    return header.size() == 30 ? qFromLittleEndian<quint16>(header.constData() + 28) : 0;
}

// Reports a picture that fails to load without stopping the test, and hands back the null image so
// that the caller's size check fails as well.
QImage load(const QString& path) {
    const QImage image(path);
    EXPECT_FALSE(image.isNull()) << path.toStdString();
    return image;
}

TEST(ResourceImages, PicturesWithAlphaHaveTransparentCornersAndOpaqueCentres) {
    std::vector<std::pair<QString, QSize>> pictures{
        {":/images/blank_sheet.png", QSize(100, 100)}, {":/images/app_icon.png", QSize(128, 128)},
        {":/images/main_drop.png", QSize(677, 866)},   {":/images/main_scan.png", QSize(677, 866)},
        {":/images/main_browse.png", QSize(677, 866)},
    };
    // Adds folder_00.png to folder_79.png, with the index padded by zeros to two digits.
    for (int index = 0; index < 80; ++index)
        pictures.emplace_back(QString(":/images/folder_%1.png").arg(index, 2, 10, QChar('0')),
                              QSize(100, 100));

    for (const auto& [path, size] : pictures) {
        SCOPED_TRACE(path.toStdString());
        const QImage picture = load(path);
        ASSERT_EQ(picture.size(), size);
        // hasAlphaChannel only says that the format can hold alpha; the corner and centre checks
        // below test the actual values.
        ASSERT_TRUE(picture.hasAlphaChannel());
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        // Every corner must be fully transparent and the centre fully opaque. For a 100 by 100
        // picture, that means pixels (0,0), (99,0), (0,99) and (99,99) against (50,50).
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(qAlpha(picture.pixel(corner)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size.width() / 2, size.height() / 2)), 255);
    }
}

// The about window lays its help button over the picture's bottom-right corner, which must
// therefore be plain.
TEST(ResourceImages, AboutPictureIsAColourJpegWithAPlainCorner) {
    const QString path = ":/images/about.jpg";
    EXPECT_EQ(QImageReader(path).format(), "jpeg");
    const QImage picture = load(path);
    ASSERT_EQ(picture.size(), QSize(886, 663));
    EXPECT_FALSE(picture.hasAlphaChannel());
    EXPECT_FALSE(picture.isGrayscale());

    // The reference colour is taken from inside the checked block, so the block counts as plain
    // only if every pixel lies within 6 levels of it in each channel.
    const QColor plain = picture.pixelColor(828, 646);
    int mostApart = 0;
    // Rows 630 to 662 and columns 770 to 885 are the picture's bottom-right 116 by 33 pixels,
    // since the picture is 886 by 663.
    for (int y = 630; y < 663; ++y)
        for (int x = 770; x < 886; ++x) {
            const QColor colour = picture.pixelColor(x, y);
            mostApart = std::max({mostApart, std::abs(colour.red() - plain.red()),
                                  std::abs(colour.green() - plain.green()),
                                  std::abs(colour.blue() - plain.blue())});
        }
    EXPECT_LE(mostApart, 6);
}

TEST(ResourceImages, TheWaitingPictureIsA24BitBitmapOfThePreviewsSize) {
    const QString path = ":/images/wait_image.bmp";
    EXPECT_EQ(load(path).size(), QSize(690, 900));
    EXPECT_EQ(bmpBitsPerPixel(path), 24);
}

TEST(ResourceImages, WindowBackgroundsAre256ColourBitmaps) {
    for (const QString path : {":/images/background.bmp", ":/images/watermark.bmp"}) {
        SCOPED_TRACE(path.toStdString());
        const QImage picture = load(path);
        EXPECT_EQ(picture.size(), QSize(429, 612));
        // Both checks are needed: the indexed format comes from Qt's decoding, and the 8 comes
        // from the file's own header.
        EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        EXPECT_EQ(bmpBitsPerPixel(path), 8);
    }
}

// The windows draw the buttons "transparent": the bottom-left pixel's colour disappears
// wherever it occurs, so it must fill the corners and occur nowhere on the button face.
TEST(ResourceImages, ButtonsKeepTheirKeyColourOutsideTheButton) {
    const std::vector<std::pair<QString, QSize>> buttons{
        {":/images/ok_button.bmp", QSize(332, 332)},
        {":/images/cancel_button.bmp", QSize(332, 332)},
        {":/images/search_button.bmp", QSize(331, 333)},
        {":/images/add_button.bmp", QSize(332, 333)},
        {":/images/delete_button.bmp", QSize(332, 332)},
        {":/images/up_button.bmp", QSize(332, 332)},
        {":/images/back_button.bmp", QSize(332, 332)},
        {":/images/close_button.bmp", QSize(332, 332)},
    };
    for (const auto& [path, size] : buttons) {
        SCOPED_TRACE(path.toStdString());
        const QImage button = load(path);
        ASSERT_EQ(button.size(), size);
        EXPECT_EQ(bmpBitsPerPixel(path), 24);
        const int right = size.width() - 1;
        const int bottom = size.height() - 1;
        const QRgb key = button.pixel(0, bottom);
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(right, bottom)})
            EXPECT_EQ(button.pixel(corner), key);

        // For a 332 by 332 button the centre is (166, 166), and the disc of radius 150 around it
        // leaves a 16-pixel margin to each edge where the key colour may appear.
        const QPointF centre(size.width() / 2.0, size.height() / 2.0);
        int keyedInside = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QPointF offset = QPointF(x, y) - centre;
                // Squared distances are compared, so no square root is taken for each pixel.
                if (QPointF::dotProduct(offset, offset) < 150.0 * 150.0 &&
                    button.pixel(x, y) == key)
                    ++keyedInside;
            }
        EXPECT_EQ(keyedInside, 0);
    }
}

// The main window shows copies of its three pictures drawn at its boxes' size; a copy that no
// longer matches its picture would show an old drawing.
TEST(ResourceImages, TheMainPicturesShownAreTheirPicturesScaledToTheirBoxes) {
    for (const QString name : {"main_drop", "main_scan", "main_browse"}) {
        SCOPED_TRACE(name.toStdString());
        const QImage shown = load(":/images/" + name + "_shown.png");
        ASSERT_EQ(shown.size(), QSize(154, 200));
        ASSERT_TRUE(shown.hasAlphaChannel());
        // The source is scaled with smooth filtering to the copy's 154 by 200, ignoring its
        // proportions, so a 677 by 866 picture is squeezed slightly to fit.
        const QImage scaled =
            load(":/images/" + name + ".png")
                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        // Both images are converted to ARGB32 so that pixel() returns comparable values whatever
        // form each file was stored in.
        const QImage copy = shown.convertToFormat(QImage::Format_ARGB32);
        // Tracks the largest difference over every channel of every pixel, so a single badly
        // differing pixel fails the picture.
        int mostApart = 0;
        for (int y = 0; y < copy.height(); ++y)
            for (int x = 0; x < copy.width(); ++x) {
                const QRgb a = copy.pixel(x, y);
                const QRgb b = scaled.pixel(x, y);
                mostApart = std::max(
                    {mostApart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(mostApart, 8);
    }
}

// Screens of twice the density get the pictures shown larger than their pixels drawn for them:
// the same drawing, twice as large each way, in the same kind of file.
TEST(ResourceImages, PicturesForDenseScreensAreTheirPicturesTwiceAsLarge) {
    QStringList names{"about.jpg", "blank_sheet.png", "main_drop_shown.png", "main_scan_shown.png",
                      "main_browse_shown.png"};
    for (int index = 0; index < 80; ++index)
        names << QString("folder_%1.png").arg(index, 2, 10, QChar('0'));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString path = ":/images/" + name;
        const QString densePath = QString(path).replace(".", "@2x.");
        const QImage picture = load(path);
        const QImage dense = load(densePath);
        ASSERT_EQ(dense.size(), picture.size() * 2);
        EXPECT_EQ(QImageReader(densePath).format(), QImageReader(path).format());
        EXPECT_EQ(dense.hasAlphaChannel(), picture.hasAlphaChannel());
        // The dense picture is brought back down to the ordinary size so that both can be compared
        // pixel for pixel.
        const QImage halved =
            dense.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        const QImage plain = picture.convertToFormat(QImage::Format_ARGB32);
        // Differences are summed rather than maxed, so scattered edge pixels may differ widely
        // while the picture as a whole must still match. For a 100 by 100 picture the sum covers
        // 40,000 channel values and may reach at most 120,000.
        qint64 apart = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x) {
                const QRgb a = plain.pixel(x, y);
                const QRgb b = halved.pixel(x, y);
                apart += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // On average within a few levels a channel: edges and lettering differ a little.
        EXPECT_LE(double(apart) / (4.0 * plain.width() * plain.height()), 3.0);
    }
}

} // namespace
