#pragma once

#include <QByteArray>

namespace quillox::content {

// The file: URI of an absolute path, exactly as GLib makes it, so that names hashed from it match
// the desktop's. The path is bytes, as the system gives it: a name that is not UTF-8 keeps its
// bytes, percent-escaped. Throws UserError for a path that is not absolute.
QByteArray fileUri(const QByteArray& absolutePath);

} // namespace quillox::content
