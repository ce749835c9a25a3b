/*
 * Lists the documents whose stored copy was filed with given bytes. It joins the fingerprint table
 * to the documents table on the document's ID and keeps only rows whose recorded file name is the
 * file name of the document's path. Each survivor's folder path and folder ID then come from one
 * prepared statement on the folders table, restarted for every name looked up. The candidates are
 * read by column index: 0 the recorded name, 1 the ID, 2 the document's name, 3 its folder, 4 its
 * date, 5 its path.
 */
#include "store/documents_with_bytes.h"

#include "db/content_fingerprints.h"
#include "db/direct_statement.h"
#include "db/table_schema.h"
#include "store/folder_tree.h"
#include "store/table_names.h"
#include "store/tdm_data.h"

#include <QFileInfo>

namespace quillox::store {
namespace {

std::string candidatesStatement() {
    // The column order fixes the indices read below. Rows come highest ID first.
    return QString("SELECT f.Name, d.%1, d.%2, d.%3, d.%4, d.%5 FROM \"%6\" AS f"
                   " JOIN %7 AS d ON d.%1 = f.ID WHERE f.Sha256 = ?1 ORDER BY d.%1 DESC")
        .arg(idColumn, documentNameColumn, folderColumn, inputDateColumn, pathColumn,
             QString::fromUtf8(db::fingerprintTable), documentsTable)
        .toStdString();
}

} // namespace

std::vector<DocumentWithBytes> documentsWithBytes(TdmData& data, const std::string& sha256) {
    db::SqliteConnection& connection = data.dbMain.Connection();
    std::vector<DocumentWithBytes> found;
    // No fingerprint table means nothing was ever recorded, so the answer is an empty list rather
    // than a query error.
    if (!db::tableExists(connection, db::fingerprintTable))
        return found;
    db::DirectStatement candidates(connection, candidatesStatement());
    candidates.start({db::Value(sha256)});
    while (candidates.next()) {
        // A deleted document's fingerprint stays, and its ID may be given to a later document:
        // only the copy of that name is the one whose bytes were recorded.
        const QString path = QString::fromStdString(candidates.text(5));
        // For example, the path "/store/report.pdf" yields "report.pdf", which must equal the
        // recorded Name exactly.
        if (QFileInfo(path).fileName().toStdString() != candidates.text(0))
            continue;
        // The folder path and folder ID stay empty and 0 here; the loop below fills them.
        found.push_back(
            {static_cast<int>(candidates.integer(1)),
             QString::fromStdString(candidates.text(2)),
             QString::fromStdString(candidates.text(3)),
             {},
             0,
             QDate::fromString(QString::fromStdString(candidates.text(4)), Qt::ISODate)});
    }
    // By the index on the folders' names: the folders table's cursor would pass over every row.
    db::DirectStatement folderRow(connection,
                                  QString("SELECT %1, %2 FROM %3 WHERE %4 = ?1 "
                                          "ORDER BY rowid LIMIT 1")
                                      .arg(parentColumn, idColumn, foldersTable, nameColumn)
                                      .toStdString());
    // Restarts the shared statement for the name and tells whether a row came, leaving that row
    // readable.
    const auto firstRowOf = [&](const QString& folder) {
        folderRow.start({db::Value(folder.toStdString())});
        return folderRow.next();
    };
    const ParentLookup parentOf = [&](const QString& folder) -> std::optional<QString> {
        if (!firstRowOf(folder))
            return std::nullopt;
        return QString::fromStdString(folderRow.text(0));
    };
    for (DocumentWithBytes& document : found) {
        document.folderPath = folderDisplayPath(parentOf, document.folder);
        // Queried again because folderDisplayPath left the statement on an ancestor's row, not the
        // document's folder.
        if (firstRowOf(document.folder))
            document.folderId = static_cast<int>(folderRow.integer(1));
    }
    return found;
}

} // namespace quillox::store
