/*
 * Loads the application's pictures from the resource images folder. It picks a double-density
 * "@2x" file when the running GUI application's device pixel ratio is at least 2 and such a file
 * exists. Each named accessor loads its file anew on every call. folderIcons instead loads its 80
 * numbered pictures once, on its first call, and keeps them.
 */
#include "widgets/artwork.h"

#include <QFile>
#include <QGuiApplication>

namespace quillox::artwork {
namespace {

// Pictures shown larger than their pixels on a screen of twice the density come drawn for it
// too, named "name@2x.ext" as the toolkit names them; the denser screen gets those, crisp.
QImage picture(const QString& name) {
    constexpr int dense = 2;
    // Null when no GUI application is running, and then the plain file is used.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application && application->devicePixelRatio() >= dense) {
        const qsizetype dot = name.lastIndexOf('.');
        const QString denseFile = ":/images/" + name.left(dot) + "@2x" + name.mid(dot);
        if (QFile::exists(denseFile)) {
            QImage image(denseFile);
            // A ratio of 2 gives the image the same logical size as a picture of half its pixels.
            image.setDevicePixelRatio(dense);
            return image;
        }
    }
    return QImage(":/images/" + name);
}

} // namespace

QImage applicationIcon() {
    return picture("app_icon.png");
}

QImage background() {
    return picture("background.bmp");
}

QImage watermark() {
    return picture("watermark.bmp");
}

QImage okButton() {
    return picture("ok_button.bmp");
}

QImage cancelButton() {
    return picture("cancel_button.bmp");
}

QImage waitImage() {
    return picture("wait_image.bmp");
}

QImage blankSheet() {
    return picture("blank_sheet.png");
}

QImage mainDropPicture() {
    return picture("main_drop.png");
}

QImage mainScanPicture() {
    return picture("main_scan.png");
}

QImage mainBrowsePicture() {
    return picture("main_browse.png");
}

QImage mainDropPictureShown() {
    return picture("main_drop_shown.png");
}

QImage mainScanPictureShown() {
    return picture("main_scan_shown.png");
}

QImage mainBrowsePictureShown() {
    return picture("main_browse_shown.png");
}

QImage aboutPicture() {
    return picture("about.jpg");
}

QImage searchButton() {
    return picture("search_button.bmp");
}

QImage addFolderButton() {
    return picture("add_button.bmp");
}

QImage deleteFolderButton() {
    return picture("delete_button.bmp");
}

QImage upButton() {
    return picture("up_button.bmp");
}

QImage backButton() {
    return picture("back_button.bmp");
}

QImage closeButton() {
    return picture("close_button.bmp");
}

const std::vector<QImage>& folderIcons() {
    // A static local, so it is built on the first call only, with the pixel ratio of that moment.
    static const std::vector<QImage> icons = [] {
        std::vector<QImage> loaded;
        // Names run from folder_00.png to folder_79.png: two digits, zero-padded.
        for (int i = 0; i < 80; ++i)
            loaded.push_back(picture(QString("folder_%1.png").arg(i, 2, 10, QChar('0'))));
        return loaded;
    }();
    return icons;
}

} // namespace quillox::artwork
