#include "platform/desktop_open.h"

#include "platform/desktop_default_program.h"
#include "platform/file_copy.h"
#include "platform/user_error.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace quillox::platform {
namespace {

// The type as the user knows it: the file's extension when it is one of the type's, otherwise
// the type's description (a stored name without one ends in the minute of its filing).
QString typeName(const QString& path, const QMimeType& type) {
    const QString suffix = QFileInfo(path).suffix();
    if (!suffix.isEmpty() && type.suffixes().contains(suffix, Qt::CaseInsensitive))
        return "." + suffix;
    return type.comment().isEmpty() ? type.name() : type.comment();
}

// Quillox takes what it is handed as a new file to file, so a document whose type the desktop
// opens with Quillox, or with nothing, is not handed to the desktop at all.
void requireAnotherProgram(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QString program = defaultProgramFor(type.name());
    if (!program.isEmpty() && program != QLatin1String(quilloxDesktopEntry))
        return;
    throw UserError(
        QString("No program other than Quillox is set to open %1 files. To set one, choose it "
                "with \"Open With\" in your file manager and make it the default, or run "
                "\"xdg-mime default PROGRAM.desktop %2\", with PROGRAM.desktop the program's "
                "entry in /usr/share/applications.")
            .arg(typeName(path, type), type.name()));
}

} // namespace

void openWithDesktop(const QString& path) {
    // The desktop would fail later and silently on a missing copy; say so now.
    checkCopySource(path);
    requireAnotherProgram(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        throw UserError(QString("No application could open \"%1\".").arg(path));
}

void openWebPage(const QString& address) {
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace quillox::platform
