/*
 * Looks up the MIME type from the extension of the name only, then tries the theme's specific icon
 * and its generic icon before falling back to the style's file icon.
 */
#include "widgets/kind_icon.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>

namespace quillox::widgets {

QIcon kindIcon(const QString& path) {
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    for (const QString& name : {kind.iconName(), kind.genericIconName()}) {
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    }
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

} // namespace quillox::widgets
