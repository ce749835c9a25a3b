#pragma once

#include <QIcon>
#include <QString>

namespace quillox::widgets {

// The icon of a file's kind, judged by its name alone, so that it shows at once and nothing of
// the file is read: the icon theme's icon for the kind, else that of its group (any text, any
// picture), else a plain document.
QIcon kindIcon(const QString& path);

} // namespace quillox::widgets
