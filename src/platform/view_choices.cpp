#include "platform/view_choices.h"

#include "platform/user_error.h"

#include <QSettings>
#include <QStandardPaths>

namespace quillox::platform {
namespace {

// None when the system names no configuration folder.
QString settingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return folder.isEmpty() ? QString() : folder + "/Quillox/quillox.conf";
}

} // namespace

bool rememberedChoice(const QString& key, bool byDefault) {
    const QString file = settingsFile();
    if (file.isEmpty())
        return byDefault;
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (settings.status() != QSettings::NoError)
        return byDefault;
    // Read from the file a value is text, and the file is the user's to edit: anything but a
    // truth value counts as no choice. A choice kept by this run comes back as it was kept.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return byDefault;
}

void rememberChoice(const QString& key, bool chosen) {
    const QString file = settingsFile();
    if (file.isEmpty())
        throw UserError("The system names no configuration folder to keep the settings in.");
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(key, chosen);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw UserError("The settings file " + settings.fileName() + " could not be written.");
}

} // namespace quillox::platform
