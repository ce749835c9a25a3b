#pragma once

#include <QString>

namespace quillox::platform {

// The name of Quillox's own desktop entry, under which the desktop knows it.
inline constexpr char quilloxDesktopEntry[] = "quillox.desktop";

// The desktop entry of the program that the desktop opens files of the MIME type with, such as
// "org.gnome.TextEditor.desktop", as "xdg-mime query default" answers for the desktop in use;
// empty when none is set. Throws UserError when the desktop cannot be asked.
QString defaultProgramFor(const QString& mimeType);

} // namespace quillox::platform
