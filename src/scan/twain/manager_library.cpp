/*
 * Finds and loads the TWAIN manager library from a list of folders, then keeps its handle, its
 * DSM_Entry entry point and its path until the library is released. ownManagerFolders and
 * trustedManagerFolders build the search list. Load tries the folders in order and stops at the
 * first one that holds a file of the library's name. Unload forgets all three only when dlclose
 * succeeds. isInFolders later tells whether the path loaded lies in a given list of folders.
 */
#include "scan/twain/manager_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace quillox::twain {

QStringList ownManagerFolders() {
    const QString own = QCoreApplication::applicationDirPath();
    // With an empty folder the second entry would clean to "/lib/quillox", a folder that is not
    // the program's own, so no folders are given.
    if (own.isEmpty())
        return {};
    return {own, QDir::cleanPath(own + "/../lib/quillox")};
}

QStringList trustedManagerFolders() {
    return QStringList{"/usr/local/lib", "/usr/lib", "/usr/lib/x86_64-linux-gnu"} +
           ownManagerFolders();
}

bool isInFolders(const QString& path, const QStringList& folders) {
    if (path.isEmpty())
        return false;
    // Canonical folders are compared, so "/usr/lib/../lib/x.so" matches "/usr/lib". A missing
    // folder's canonical path is empty and matches nothing.
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    for (const QString& candidate : folders)
        if (!folder.isEmpty() && QDir(candidate).canonicalPath() == folder)
            return true;
    return false;
}

ManagerLibrary::~ManagerLibrary() {
    Unload();
}

bool ManagerLibrary::Load(const QStringList& folders) {
    // The folders are ignored once a library is loaded; the first stays.
    if (handle_)
        return true;
    for (const QString& folder : folders) {
        // Only an absolute folder: a relative one would be the current folder in disguise.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString path = QDir(folder).filePath(managerLibraryName);
        if (!QFileInfo(path).isFile())
            continue;
        handle_ = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        // A file that exists but will not open ends the search; later folders are not tried.
        if (!handle_)
            return false;
        entry_ = reinterpret_cast<DSMENTRYPROC>(::dlsym(handle_, "DSM_Entry"));
        if (!entry_) {
            ::dlclose(handle_);
            handle_ = nullptr;
            return false;
        }
        path_ = path;
        return true;
    }
    return false;
}

bool ManagerLibrary::Unload() {
    if (!handle_)
        return true;
    // On failure the handle stays, so a later call can try again.
    const bool released = ::dlclose(handle_) == 0;
    if (released) {
        handle_ = nullptr;
        entry_ = nullptr;
        path_.clear();
    }
    return released;
}

} // namespace quillox::twain
