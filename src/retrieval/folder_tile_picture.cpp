/*
 * Gives a folder tile its picture from the stored picture number: -1 the blank sheet, 0 onward the
 * folder icons, anything else a transparent square. Each icon is cropped once and kept.
 */
#include "retrieval/folder_tile_picture.h"

#include "widgets/artwork.h"

#include <array>

namespace quillox::retrieval {
namespace {

constexpr int iconCount = 81;
constexpr int side = 100;

QImage iconOfList(qint64 index) {
    return index == 0 ? artwork::blankSheet()
                      : artwork::folderIcons().at(static_cast<std::size_t>(index - 1));
}

} // namespace

QImage folderTilePicture(int picture) {
    // Made once an icon and shared by every tile that shows it: a level can hold hundreds.
    static std::array<QImage, iconCount> made;
    static const QImage nothing = [] {
        QImage empty(side, side, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        return empty;
    }();
    const qint64 index = qint64(picture) + 1;
    // picture -1 gives index 0 and 79 gives 80, the last allowed; widening to qint64 keeps INT_MAX
    // + 1 from overflowing.
    if (index < 0 || index >= iconCount)
        return nothing;
    QImage& cached = made[static_cast<std::size_t>(index)];
    if (cached.isNull()) {
        const QImage icon = iconOfList(index);
        // The crop covers 100 logical pixels at the icon's device pixel ratio: 200 pixels at ratio
        // 2.
        const int pixels = qRound(side * icon.devicePixelRatio());
        cached =
            icon.copy(0, 0, pixels, pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return cached;
}

} // namespace quillox::retrieval
