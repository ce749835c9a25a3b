#include "platform/desktop_default_program.h"

#include "platform/user_error.h"

#include <QProcess>

namespace quillox::platform {
namespace {

// xdg-mime asks the desktop's own tools, which may take a moment; one that hangs is given up.
constexpr int answerMilliseconds = 10000;

UserError cannotAsk(const QString& mimeType, const QString& why) {
    return UserError(QString("Quillox cannot ask the desktop which program opens %1 files: %2")
                         .arg(mimeType, why));
}

} // namespace

QString defaultProgramFor(const QString& mimeType) {
    QProcess query;
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.start("xdg-mime", {"query", "default", mimeType});
    if (!query.waitForStarted())
        throw cannotAsk(mimeType, "xdg-mime cannot be run; install the package xdg-utils "
                                  "(sudo apt-get install xdg-utils)");
    if (!query.waitForFinished(answerMilliseconds)) {
        query.kill();
        query.waitForFinished();
        throw cannotAsk(mimeType, "xdg-mime does not answer");
    }
    // The answer may list several entries, the first of which the desktop takes.
    const QString answer = QString::fromLocal8Bit(query.readAllStandardOutput());
    for (const QString& entry : answer.section('\n', 0, 0).split(';')) {
        if (!entry.trimmed().isEmpty())
            return entry.trimmed();
    }
    return {};
}

} // namespace quillox::platform
