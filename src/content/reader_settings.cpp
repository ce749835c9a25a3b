/*
 * Finds the reader program: the configured one as given, else an executable quillox-reader in the
 * application's folder, else the installed path beside it, unchecked.
 */
#include "content/reader_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quillox::content {

QString readerProgram(const ReaderSettings& settings) {
    if (!settings.program.isEmpty())
        return settings.program;
    const QString own = QCoreApplication::applicationDirPath();
    const QString beside = own + "/quillox-reader";
    if (QFileInfo(beside).isExecutable())
        return beside;
    return QDir::cleanPath(own + "/../lib/quillox/quillox-reader");
}

} // namespace quillox::content
