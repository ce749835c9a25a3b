/*
 * Turns command-line arguments and URLs into accepted paths and refusal messages, and can narrow
 * the paths to files that filing can copy. Each conversion goes through take, which turns a
 * platform::UserError into a refusal. One bad file therefore does not stop the rest, and the paths
 * keep their order.
 */
#include "app/arriving_files.h"

#include "app/error_box.h"
#include "platform/file_name_text.h"
#include "platform/file_to_file.h"
#include "platform/user_error.h"

#include <QFileInfo>

namespace quillox::app {
namespace {

// Adds the path that the conversion gives, or the message of its refusal.
template <typename Conversion> void take(ArrivingFiles& files, Conversion conversion) {
    try {
        // Exceptions other than UserError pass through to the caller.
        files.paths << conversion();
    } catch (const platform::UserError& error) {
        files.refusals << QString::fromStdString(error.what());
    }
}

} // namespace

ArrivingFiles filesFromArguments(const QByteArrayList& arguments) {
    ArrivingFiles files;
    for (const QByteArray& argument : arguments)
        take(files, [&argument] {
            const QString text = platform::pathAsText(argument);
            const QUrl url(text);
            // A file URL becomes its local path. Anything else is taken as a path, and
            // absoluteFilePath resolves a relative one against the current folder.
            const QString path = url.isLocalFile() ? platform::localPathAsText(url) : text;
            return QFileInfo(path).absoluteFilePath();
        });
    return files;
}

ArrivingFiles filesFromUrls(const QList<QUrl>& urls) {
    ArrivingFiles files;
    for (const QUrl& url : urls)
        take(files, [&url] {
            if (!url.isLocalFile())
                throw platform::UserError(
                    QString("\"%1\" cannot be filed: it is not a file on this computer.")
                        .arg(url.toDisplayString()));
            return platform::localPathAsText(url);
        });
    return files;
}

ArrivingFiles onlyFilesToFile(const ArrivingFiles& files) {
    // Earlier refusals come first, so new ones follow them.
    ArrivingFiles checked{{}, files.refusals};
    for (const QString& path : files.paths)
        take(checked, [&path] {
            platform::checkFileToFile(path);
            return path;
        });
    return checked;
}

QString refusalMessage(const QStringList& refusals) {
    QStringList sentences;
    for (const QString& refusal : refusals)
        sentences << withFullStop(refusal);
    return sentences.join('\n');
}

} // namespace quillox::app
