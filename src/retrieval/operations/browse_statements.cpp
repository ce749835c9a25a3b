#include "retrieval/operations/browse_statements.h"

#include "db/quoted_text.h"
#include "store/table_names.h"

namespace quillox::retrieval {

using namespace store;

// Names are quoted with their quote characters doubled, so that any name reads back as itself.
QString subfolderFilter(const QString& parent) {
    return parentColumn + " = " + db::quotedText(parent, '"');
}

QString folderDocumentsStatement(const QString& folder) {
    return "SELECT * FROM " + documentsTable + " WHERE " + folderColumn + " = " +
           db::quotedText(folder) + ";";
}

} // namespace quillox::retrieval
