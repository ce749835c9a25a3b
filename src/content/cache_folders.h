#pragma once

#include "platform/descriptor.h"

#include <QByteArray>
#include <QString>

namespace quillox::content {

// One of the thumbnail cache's folders, opened.
struct CacheFolder {
    platform::Descriptor descriptor; // valid when the folder is there and may be used
    QByteArray path;
    QString flaw; // why the folder is not used; empty when it may be, or is missing
};

// Opens the folder at the relative path below the cache home ("thumbnails/large"). Every folder
// of that path must be a folder itself, not a link, the user's own and closed to everyone else,
// or thumbnails planted by another user could be shown, and the user's could be read. With
// make, missing folders are made with mode 0700, the cache home's missing ones too.
CacheFolder openCacheFolder(const QByteArray& cacheHome, const QByteArray& below, bool make);

} // namespace quillox::content
