/*
 * Reads the id, path and folder of every Documents row into DocumentRow values, in whatever order
 * the query returns them.
 */
#include "care/document_rows.h"

#include "db/direct_statement.h"
#include "store/table_names.h"

namespace quillox::care {

std::vector<DocumentRow> readDocumentRows(db::SqliteConnection& connection) {
    using namespace store;
    db::DirectStatement statement(connection,
                                  QString("SELECT %1, %2, %3 FROM %4")
                                      .arg(idColumn, pathColumn, folderColumn, documentsTable)
                                      .toStdString());
    statement.start();
    std::vector<DocumentRow> rows;
    while (statement.next())
        rows.push_back({statement.integer(0), statement.text(1), statement.text(2)});
    return rows;
}

} // namespace quillox::care
