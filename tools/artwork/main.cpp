// quillox-artwork OUTDIR: draws every picture of the program into OUTDIR.
#include "about_picture.h"
#include "app_icon.h"
#include "backgrounds.h"
#include "browse_buttons.h"
#include "dialog_buttons.h"
#include "folder_icons.h"
#include "image_files.h"
#include "main_pictures.h"
#include "symbols.h"
#include "wait_picture.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <utility>

using namespace quillox::artwork;

namespace {

// Screens of twice the density get pictures of their own, named as the toolkit names them.
constexpr int dense = 2;

QString denseName(const QString& name) {
    const qsizetype dot = name.lastIndexOf('.');
    return name.left(dot) + QString("@%1x").arg(dense) + name.mid(dot);
}

// The main window stretches its three pictures into boxes of 154 x 200 pixels.
QImage shownInMainWindow(const QImage& picture, int density = 1) {
    // IgnoreAspectRatio stretches to the exact box as the window does; the dense copy is the same
    // box with twice the pixels each way.
    return picture.scaled(154 * density, 200 * density, Qt::IgnoreAspectRatio,
                          Qt::SmoothTransformation);
}

void writeAll(const QDir& out) {
    // Icon index = five times the symbol's number plus the colour's number.
    int index = 0;
    // The symbol is the outer loop, so all hues of one symbol get consecutive indices.
    for (const SymbolPainter symbol : symbolsInSetOrder())
        for (const Hue& hue : variantHues()) {
            // Zero-padded to two digits; with the five colours of the comment above, the third
            // symbol's second colour is 2 * 5 + 1 = 11, written as folder_11.png.
            const QString name = QString("folder_%1.png").arg(index++, 2, 10, QChar('0'));
            writePng(folderIcon(symbol, hue), out.filePath(name));
            // The dense icon is drawn afresh at twice the pixels rather than scaled from the plain
            // one, and shares its name with the suffix added.
            writePng(folderIcon(symbol, hue, dense), out.filePath(denseName(name)));
        }
    writePng(blankSheet(), out.filePath("blank_sheet.png"));
    writePng(blankSheet(dense), out.filePath(denseName("blank_sheet.png")));
    writePng(appIcon(), out.filePath("app_icon.png"));
    // Each theme size gets its own rendering, named by size, beside the default-size icon.
    for (const int size : themeIconSizes)
        writePng(appIcon(size), out.filePath(QString("app_icon_%1.png").arg(size)));
    // Buttons and the wait picture go to writeBmp with 24 as the last argument; the background and
    // watermark below take 8.
    writeBmp(okButton(), out.filePath("ok_button.bmp"), 24);
    writeBmp(cancelButton(), out.filePath("cancel_button.bmp"), 24);
    writeBmp(searchButton(), out.filePath("search_button.bmp"), 24);
    writeBmp(addFolderButton(), out.filePath("add_button.bmp"), 24);
    writeBmp(deleteFolderButton(), out.filePath("delete_button.bmp"), 24);
    writeBmp(upButton(), out.filePath("up_button.bmp"), 24);
    writeBmp(backButton(), out.filePath("back_button.bmp"), 24);
    writeBmp(closeButton(), out.filePath("close_button.bmp"), 24);
    writeBmp(waitPicture(), out.filePath("wait_image.bmp"), 24);
    writeBmp(documentBackground(), out.filePath("background.bmp"), 8);
    writeBmp(folderWatermark(), out.filePath("watermark.bmp"), 8);
    // Each main picture is written at full size, then stretched as the main window shows it at
    // both densities, all three without PNG compression.
    for (const auto& [name, picture] : {std::pair{QString("main_drop"), mainDropPicture()},
                                        std::pair{QString("main_scan"), mainScanPicture()},
                                        std::pair{QString("main_browse"), mainBrowsePicture()}}) {
        writePng(picture, out.filePath(name + ".png"), PngCompression::None);
        const QString shown = name + "_shown.png";
        writePng(shownInMainWindow(picture), out.filePath(shown), PngCompression::None);
        writePng(shownInMainWindow(picture, dense), out.filePath(denseName(shown)),
                 PngCompression::None);
    }
    writeJpeg(aboutPicture(), out.filePath("about.jpg"));
    writeJpeg(aboutPicture(dense), out.filePath(denseName("about.jpg")));
}

} // namespace

// Returns 2 on a wrong argument count, 1 when the folder cannot be made or writing throws a
// standard exception, and 0 once every file is written.
int main(int argc, char** argv) {
    // Lettering needs the font database of a GUI application; the tool never shows a window.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillox-artwork OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "quillox-artwork: cannot make %s\n", argv[1]);
        return 1;
    }
    // A throw, such as lettering's missing-font error, stops the run partway and leaves the files
    // already written in place.
    try {
        writeAll(QDir(outDir));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillox-artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
