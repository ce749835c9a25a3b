/*
 * Doubles each quote character and wraps the value: it's becomes 'it''s'.
 */
#include "db/quoted_text.h"

namespace quillox::db {

QString quotedText(const QString& value, QChar quote) {
    QString doubled = value;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

} // namespace quillox::db
