#pragma once

#include <QChar>
#include <QString>

namespace quillox::db {

// A value written as a text literal of the statement or filter language between quote
// characters (apostrophes unless told), the quote character inside it doubled, so that any
// value reads back as itself.
QString quotedText(const QString& value, QChar quote = '\'');

} // namespace quillox::db
