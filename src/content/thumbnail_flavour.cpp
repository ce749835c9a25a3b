/*
 * Maps each thumbnail flavour to the longest edge it allows, in pixels, and to the name of its
 * folder in the cache.
 */
#include "content/thumbnail_flavour.h"

namespace quillox::content {

int edgeOf(ThumbnailFlavour flavour) {
    switch (flavour) {
    case ThumbnailFlavour::Normal:
        return 128;
    case ThumbnailFlavour::Large:
        return 256;
    case ThumbnailFlavour::XLarge:
        return 512;
    case ThumbnailFlavour::XXLarge:
        return 1024;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it is
    // treated as Normal.
    return 128;
}

QByteArray folderOf(ThumbnailFlavour flavour) {
    switch (flavour) {
    case ThumbnailFlavour::Normal:
        return "normal";
    case ThumbnailFlavour::Large:
        return "large";
    case ThumbnailFlavour::XLarge:
        return "x-large";
    case ThumbnailFlavour::XXLarge:
        return "xx-large";
    }
    return "normal";
}

} // namespace quillox::content
