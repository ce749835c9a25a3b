#pragma once

#include <QByteArray>
#include <array>

namespace quillox::content {

// The sizes of thumbnail the desktop's cache keeps, each in a folder of its own: the longer edge
// is at most 128, 256, 512 or 1024 pixels.
enum class ThumbnailFlavour { Normal, Large, XLarge, XXLarge };

inline constexpr std::array allThumbnailFlavours = {
    ThumbnailFlavour::Normal, ThumbnailFlavour::Large, ThumbnailFlavour::XLarge,
    ThumbnailFlavour::XXLarge};

int edgeOf(ThumbnailFlavour flavour);
// The flavour's folder below the cache's "thumbnails" folder.
QByteArray folderOf(ThumbnailFlavour flavour);

} // namespace quillox::content
