/*
 * Redirects HOME, the XDG data and config folders, and XDG_RUNTIME_DIR to folders it makes first,
 * so later code in the process resolves its paths there.
 */
#include "bench_home.h"

#include <QDir>
#include <QFile>

void useHome(const QString& home) {
    QDir().mkpath(home + "/data");
    QDir().mkpath(home + "/config");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + "/config").toUtf8());
}

void useRuntimeFolder(const QString& folder) {
    QDir().mkpath(folder);
    // Sets exactly the owner's read, write and search bits, as mode 0700.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", folder.toUtf8());
}
