/*
 * Splits a line of tag text into words and adds each word not yet present to the search-terms
 * table; it also reads that table's terms back. splitWords breaks on spaces and line breaks but
 * keeps a quoted run, quotes included, as one word. addSearchTerms upper-cases ASCII letters,
 * brings each word to the term column's stored form, and asks the table in batched OR queries
 * which words it holds. It then appends the rest with ids counted up from nextId. allSearchTerms
 * fetches the rows in one block and picks the term column out of it.
 */
#include "store/tag_words.h"

#include "db/quoted_text.h"
#include "db/tdb_query.h"
#include "db/tdb_table.h"
#include "db/text_rules.h"
#include "store/misc_ops.h"
#include "store/post_or_cancel.h"
#include "store/table_names.h"

#include <QSet>
#include <limits>
#include <variant>

namespace quillox::store {
namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool isSeparator(QChar c) {
    return c == u' ' || isLineBreak(c);
}

bool isQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

// The word as a text column of this width keeps it.
QString storedForm(const QString& word, int width) {
    return QString::fromStdString(
        db::cutToWidth(word.toStdString(), static_cast<std::size_t>(width)));
}

// Which of the words the vocabulary holds already, found in one pass over it by the engine
// rather than a pass of our own for every word. The words go in groups, to keep each
// statement's condition small.
QSet<QString> knownTerms(db::TDbTable& searchTerms, const QStringList& words) {
    // For example, 250 words make three queries, of 100, 100 and 50 words.
    constexpr qsizetype group = 100;
    QSet<QString> known;
    for (qsizetype from = 0; from < words.size(); from += group) {
        QStringList tests;
        for (const QString& word : words.mid(from, group))
            tests << termColumn + " = " + db::quotedText(word);
        db::TDbQuery query;
        query.SetDatabaseName(searchTerms.DatabaseName());
        query.SQL().Add("SELECT " + termColumn + " FROM " + searchTerms.TableName() + " WHERE " +
                        tests.join(" OR "));
        query.Open();
        // The field is looked up once and read again on each row as the cursor moves.
        for (db::TDbField& term = query.FieldByName(termColumn); !query.Eof(); query.Next())
            known.insert(term.AsString());
    }
    return known;
}

} // namespace

QStringList splitWords(const QString& text) {
    QStringList words;
    qsizetype at = 0;
    // For example, a "b c" d gives a, "b c" and d; an unclosed quote runs to the end of the text.
    while (at < text.size()) {
        // Only line breaks are skipped here; a run of spaces yields no empty word, because at
        // equals start and nothing is appended.
        while (at < text.size() && isLineBreak(text[at]))
            ++at;
        const qsizetype start = at;
        QChar openQuote;
        for (; at < text.size(); ++at) {
            const QChar c = text[at];
            if (!openQuote.isNull()) {
                if (c == openQuote)
                    openQuote = QChar();
            } else if (isSeparator(c)) {
                break;
            } else if (isQuote(c)) {
                openQuote = c;
            }
        }
        if (at > start)
            words.append(text.mid(start, at - start));
        // At the end of the text this takes at past size, which ends the loop.
        ++at; // over the separator
    }
    return words;
}

QString upperCaseTagText(const QString& text) {
    QString upper = text;
    for (QChar& c : upper) {
        // Only a to z change; accented and other letters stay as written.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    }
    return upper;
}

void addSearchTerms(db::TDbTable& searchTerms, const QString& line) {
    // Ids continue from nextId and grow by one for each appended word.
    int id = nextId(searchTerms);
    db::TDbField& idField = searchTerms.FieldByName(idColumn);
    db::TDbField& term = searchTerms.FieldByName(termColumn);
    QStringList words;
    // The stored form is made before the lookup, so lookup and storage compare the same text; two
    // words with the same stored form give one term.
    for (const QString& word : splitWords(upperCaseTagText(line)))
        words << storedForm(word, term.Size());
    QSet<QString> known = knownTerms(searchTerms, words);
    for (const QString& word : words) {
        if (known.contains(word))
            continue;
        searchTerms.Append();
        postOrCancel(searchTerms, [&] {
            idField.SetAsInteger(id);
            term.SetAsString(word);
        });
        ++id;
        // Marks the word known, so a repeat later in the same line is not appended again.
        known.insert(word);
    }
}

QStringList allSearchTerms(db::TDbTable& searchTerms) {
    const auto column = static_cast<std::size_t>(searchTerms.FieldByName(termColumn).FieldIndex());
    const auto width = static_cast<std::size_t>(searchTerms.FieldCount());
    const db::RowBlock rows =
        searchTerms.RowsAfter(std::nullopt, std::numeric_limits<std::int32_t>::max());
    QStringList terms;
    terms.reserve(static_cast<qsizetype>(rows.rowids.size()));
    for (std::size_t row = 0; row < rows.rowids.size(); ++row) {
        // Values are laid out flat, width fields per row: row 3 of a 4-field table with the term
        // at index 1 is values[13]. A value that is not text gives an empty string.
        const auto* text = std::get_if<std::string>(&rows.values[row * width + column]);
        terms.append(text ? QString::fromStdString(*text) : QString());
    }
    return terms;
}

} // namespace quillox::store
