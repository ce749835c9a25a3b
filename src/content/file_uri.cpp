/*
 * Turns an absolute path's bytes into a file: URI with GLib, and throws UserError with GLib's own
 * reason when GLib refuses the path.
 */
#include "content/file_uri.h"

#include "platform/user_error.h"

#include <QFile>
#include <glib.h>

namespace quillox::content {

QByteArray fileUri(const QByteArray& absolutePath) {
    // GLib reads a C string, so a NUL would silently cut the path short.
    if (absolutePath.contains('\0'))
        throw platform::UserError(QString("The file \"%1\" has no URI: its name holds a NUL byte")
                                      .arg(QFile::decodeName(absolutePath)));
    GError* error = nullptr;
    gchar* uri = g_filename_to_uri(absolutePath.constData(), nullptr, &error);
    if (uri == nullptr) {
        const QString reason = QString::fromUtf8(error->message);
        g_error_free(error);
        throw platform::UserError(
            QString("The file \"%1\" has no URI: %2").arg(QFile::decodeName(absolutePath), reason));
    }
    // Copied before g_free, which releases GLib's string.
    const QByteArray result(uri);
    g_free(uri);
    return result;
}

} // namespace quillox::content
