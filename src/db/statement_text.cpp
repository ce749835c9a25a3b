/*
 * Runs the statement and filter parsers on a QString converted to UTF-8, and turns a parser
 * SyntaxError into a DbError.
 */
#include "db/statement_text.h"

#include "db/db_error.h"
#include "db/sql/parser.h"
#include "db/sql/syntax_error.h"

namespace quillox::db {
namespace {

template <typename Parse> auto parsed(const QString& text, Parse parse) {
    try {
        return parse(text.toStdString());
    } catch (const sql::SyntaxError& error) {
        // The syntax error's own code becomes the native number, so it is both appended to the
        // message as five digits and held by the DbError.
        const int number = static_cast<int>(error.code());
        throw DbError(withNativeError(error.what(), number), number);
    }
}

} // namespace

sql::SelectStatement parseStatementText(const QString& text) {
    return parsed(text, [](const std::string& t) { return sql::parseStatement(t); });
}

std::unique_ptr<sql::Condition> parseFilterText(const QString& text) {
    return parsed(text, [](const std::string& t) { return sql::parseFilter(t); });
}

} // namespace quillox::db
