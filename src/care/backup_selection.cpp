/*
 * Reads from the database which stored copies a backup should take: one entry per name in the
 * store folder, gathering every document row that names it and any fingerprint recorded for it.
 */
#include "care/backup_selection.h"

#include "db/direct_statement.h"
#include "platform/open_below.h"
#include "platform/unfinished_copy.h"
#include "store/path_in_store.h"
#include "store/table_names.h"

#include <QList>
#include <algorithm>
#include <map>

namespace quillox::care {
namespace {

// A name that a filing could have made: one that stays below the folder and is no unfinished
// copy's hidden file.
bool takeable(const QByteArray& name) {
    if (!platform::isPathBelow(name))
        return false;
    // Every segment is checked, so an unfinished copy's hidden name anywhere along the path makes
    // the whole name untakeable.
    const QList<QByteArray> parts = name.split('/');
    return std::none_of(parts.begin(), parts.end(), platform::isUnfinishedCopyName);
}

} // namespace

BackupSelection selectCopies(db::SqliteConnection& connection, const QString& storeFolder) {
    BackupSelection selection;
    // Keyed by name, so rows sharing one file become one copy with several rows, and the copies
    // come out in name order.
    std::map<QByteArray, CopyToTake> copies;
    db::DirectStatement statement(
        connection, QString("SELECT %1, %2 FROM %3")
                        .arg(store::idColumn, store::pathColumn, store::documentsTable)
                        .toStdString());
    statement.start();
    while (statement.next()) {
        ++selection.documents;
        const QString path = QString::fromStdString(statement.text(1));
        const QString row = QString("document %1: %2").arg(statement.integer(0)).arg(path);
        const std::optional<QByteArray> name = store::pathInStoreFolder(path, storeFolder);
        if (!name || !takeable(*name)) {
            selection.outside << row;
            continue;
        }
        CopyToTake& copy = copies[*name];
        copy.name = *name;
        copy.rows << row;
    }
    // A fingerprint whose name no row uses still makes an entry, one with no rows: the kept copy
    // of a deleted document.
    for (auto& [name, fingerprint] : db::readFingerprints(connection)) {
        const QByteArray key = QByteArray::fromStdString(name);
        if (!takeable(key))
            continue;
        CopyToTake& copy = copies[key];
        copy.name = key;
        copy.fingerprint = std::move(fingerprint);
    }
    for (auto& [name, copy] : copies)
        selection.copies.push_back(std::move(copy));
    return selection;
}

} // namespace quillox::care
