#include "retrieval/operations/search_statements.h"

#include "db/quoted_text.h"
#include "store/table_names.h"
#include "store/tag_words.h"

namespace quillox::retrieval {

using namespace store;

namespace {

// "(Column  LIKE '%W1%')OR (Column  LIKE '%W2%')...", each word upper-cased and quoted.
QString anyWordIn(const QString& column, const QStringList& words) {
    QString tests;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            tests += "OR ";
        tests +=
            "(" + column + "  LIKE " + db::quotedText("%" + upperCaseTagText(words[i]) + "%") + ")";
    }
    return tests;
}

QString dateText(QDate date) {
    return date.toString("yyyy-MM-dd");
}

} // namespace

QString documentSearchStatement(const QStringList& words, QDate from, QDate to) {
    // The ID names the document for the commands on a result, the path its stored copy for the
    // preview.
    QString statement = "SELECT " + documentNameColumn + ", " + descriptionColumn + ", " +
                        folderColumn + ", " + idColumn + ", " + pathColumn + " FROM " +
                        documentsTable + " WHERE ";
    // The word tests are grouped, so that the date range applies to every word.
    if (!words.isEmpty())
        statement += "(" + anyWordIn(tagWordsColumn, words) + ")AND ";
    statement += inputDateColumn + ">='" + dateText(from) + "'";
    statement += " AND " + inputDateColumn + "<='" + dateText(to) + "'";
    return statement;
}

QString folderSearchStatement(const QStringList& words) {
    return "SELECT * FROM " + foldersTable + " WHERE " + anyWordIn(nameColumn, words) + ";";
}

} // namespace quillox::retrieval
