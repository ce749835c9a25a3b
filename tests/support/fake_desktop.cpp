#include "fake_desktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quillox::testing {
namespace {

const char* const variables[] = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
                                 "XDG_CONFIG_HOME"};

// One place for the whole test run: the toolkit keeps the MIME database's folders for a few
// seconds, so the folders named in XDG_DATA_DIRS must outlive each desktop.
const QTemporaryDir& place() {
    static const QTemporaryDir dir;
    return dir;
}

void append(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

FakeDesktop::FakeDesktop() {
    for (const char* name : variables)
        saved_[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    QDir root(place().path());
    for (const char* folder : {"data/applications", "config"}) {
        QDir(root.filePath(folder)).removeRecursively();
        root.mkpath(folder);
    }
    // The programs' entries are the test's alone; the types are still known.
    QFile::link("/usr/share/mime", root.filePath("data/mime"));
    qputenv("XDG_DATA_DIRS", root.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_DIRS", root.filePath("system-config").toUtf8());
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "X-Generic");
}

FakeDesktop::~FakeDesktop() {
    for (const auto& [name, value] : saved_) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

void FakeDesktop::addProgram(const QString& entry, const QString& mimeTypes) {
    append(place().path() + "/data/applications/" + entry,
           "[Desktop Entry]\nType=Application\nName=" + entry.toUtf8() +
               "\nExec=true %F\nMimeType=" + mimeTypes.toUtf8() + "\n");
}

void FakeDesktop::setDefault(const QString& mimeType, const QString& entry) {
    const QString list = place().path() + "/config/mimeapps.list";
    if (!QFile::exists(list))
        append(list, "[Default Applications]\n");
    append(list, mimeType.toUtf8() + "=" + entry.toUtf8() + "\n");
}

} // namespace quillox::testing
