/*
 * Repoints document rows from an old store folder to a new one after files were copied under new
 * names. It also rewrites the content fingerprint table to match, with both done inside one write
 * transaction. The copies are first indexed by old name, and each new path is checked against the
 * path column's declared width, so an over-long path throws a UserError before any write. Each
 * document row whose path lies in the old folder and names a known copy gets its path updated;
 * other rows are reported in rowsLeft.
 */
#include "store/relocate_copies.h"

#include "db/content_fingerprints.h"
#include "db/direct_statement.h"
#include "db/tdb_database.h"
#include "platform/user_error.h"
#include "store/path_in_store.h"
#include "store/table_columns.h"
#include "store/table_names.h"

#include <QDir>
#include <QFile>
#include <map>

namespace quillox::store {
namespace {

struct DocumentRow {
    std::int64_t id = 0;
    std::string path;
};

// Reads every row's id and path into a vector first, so the update loop below walks a finished
// list rather than stepping through the table it changes.
std::vector<DocumentRow> readRows(db::SqliteConnection& connection) {
    db::DirectStatement statement(
        connection,
        QString("SELECT %1, %2 FROM %3").arg(idColumn, pathColumn, documentsTable).toStdString());
    statement.start();
    std::vector<DocumentRow> rows;
    while (statement.next())
        rows.push_back({statement.integer(0), statement.text(1)});
    return rows;
}

// The declared size of the path column; 0 when no column is named pathColumn, and then every
// non-empty path fails the length check.
int pathWidth() {
    for (const ColumnDefinition& column : documentsColumns()) {
        if (column.name == pathColumn)
            return column.size;
    }
    return 0;
}

} // namespace

Relocation relocateCopies(db::TDbDatabase& database, const QString& oldStoreFolder,
                          const QString& newStoreFolder, const std::vector<RelocatedCopy>& copies) {
    db::SqliteConnection& connection = database.Connection();
    const QString newPrefix = QDir::cleanPath(newStoreFolder) + "/";
    // Keyed by old name; when two copies share an old name, the later one wins.
    std::map<QByteArray, const RelocatedCopy*> byOldName;
    for (const RelocatedCopy& copy : copies) {
        byOldName[copy.oldName] = &copy;
        const QString path = newPrefix + QFile::decodeName(copy.newName);
        // Measured in UTF-8 bytes, so with a width of 255 a 300-byte path throws before the
        // transaction starts.
        if (path.toUtf8().size() > pathWidth()) {
            throw platform::UserError(
                QString("The path \"%1\" is longer than the %2 bytes a document's path may have. "
                        "Restore into a home whose documents folder has a shorter path.")
                    .arg(path)
                    .arg(pathWidth()));
        }
    }
    // Read before the updates, so the recorded document ids are those of the table as it stood.
    const db::ContentFingerprints recorded = db::readFingerprints(connection);
    Relocation relocation;
    db::ContentFingerprints fingerprints;
    db::WriteTransaction transaction(connection);
    db::DirectStatement update(connection,
                               QString("UPDATE %1 SET %2 = ?1 WHERE %3 = ?2 AND %2 = ?3")
                                   .arg(documentsTable, pathColumn, idColumn)
                                   .toStdString());
    for (const DocumentRow& row : readRows(connection)) {
        const std::optional<QByteArray> name =
            pathInStoreFolder(QString::fromStdString(row.path), oldStoreFolder);
        // A row outside the old folder yields no name and is handled like a name with no copy.
        const auto copy = name ? byOldName.find(*name) : byOldName.end();
        if (copy == byOldName.end()) {
            relocation.rowsLeft.emplace_back(row.id, QString::fromStdString(row.path));
            continue;
        }
        const QString path = newPrefix + QFile::decodeName(copy->second->newName);
        // The WHERE clause also requires the old path, so only a row still holding the path read
        // above is changed.
        update.execute({path.toStdString(), row.id, row.path});
        ++relocation.rowsMoved;
        // try_emplace keeps the first row's id when several rows point at the same copy; size,
        // time and hash are filled in the next loop.
        fingerprints.try_emplace(copy->second->newName.toStdString(),
                                 db::ContentFingerprint{row.id, 0, 0, {}});
    }
    // Every copy gets an entry, even when no row moved to it; an id recorded under the old name
    // overrides whatever the row loop set.
    for (const RelocatedCopy& copy : copies) {
        const auto known = recorded.find(copy.oldName.toStdString());
        db::ContentFingerprint& fingerprint = fingerprints[copy.newName.toStdString()];
        if (known != recorded.end())
            fingerprint.documentId = known->second.documentId;
        fingerprint.size = copy.size;
        fingerprint.modifiedNs = copy.modifiedNs;
        fingerprint.sha256 = copy.sha256;
    }
    db::replaceFingerprints(connection, fingerprints);
    transaction.commit();
    return relocation;
}

} // namespace quillox::store
