/*
 * Keeps each stored copy's fingerprint in a table of the engine's own, indexed by SHA-256.
 * addFingerprintTable creates whatever is missing. recordFingerprint upserts one row by file name,
 * and replaceFingerprints empties and refills the table. readFingerprints loads the rows it
 * accepts into a map keyed by name. Writers call noteChange so that cursors read their rows again.
 */
#include "db/content_fingerprints.h"

#include "db/sqlite_connection.h"
#include "db/sqlite_statement.h"
#include "db/table_schema.h"

#include <algorithm>

namespace quillox::db {
namespace {

// True only for exactly 64 lowercase hexadecimal digits; uppercase letters or a trailing newline
// make the row count as malformed.
bool wellFormedSha256(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// True when sqlite_schema has an index of that name, that is, when the query yields a row.
bool indexExists(SqliteConnection& connection, const std::string& name) {
    SqliteStatement statement(connection,
                              "SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ?");
    ScopedReset reset(statement);
    statement.bind(1, Value(name));
    return statement.step();
}

} // namespace

void addFingerprintTable(SqliteConnection& connection) {
    // A read-only file stays as it is: if it lacks the table, readFingerprints returns none and
    // recordFingerprint throws.
    if (connection.readOnly())
        return;
    if (!tableExists(connection, fingerprintTable))
        connection.execute("CREATE TABLE IF NOT EXISTS " + quoted(fingerprintTable) +
                           " (Name TEXT PRIMARY KEY NOT NULL, ID INTEGER NOT NULL,"
                           " Size INTEGER NOT NULL, Modified INTEGER NOT NULL,"
                           " Sha256 TEXT NOT NULL)");
    // Stores made before the look-up by content get the index at their first opening.
    if (!indexExists(connection, fingerprintHashIndex))
        connection.execute("CREATE INDEX IF NOT EXISTS " + quoted(fingerprintHashIndex) + " ON " +
                           quoted(fingerprintTable) + " (Sha256)");
}

void recordFingerprint(SqliteConnection& connection, const std::string& fileName,
                       const ContentFingerprint& fingerprint) {
    // The Name primary key makes this an upsert: recording the same file name twice leaves only
    // the later fingerprint.
    SqliteStatement statement(connection, "INSERT OR REPLACE INTO " + quoted(fingerprintTable) +
                                              " (Name, ID, Size, Modified, Sha256)"
                                              " VALUES (?1, ?2, ?3, ?4, ?5)");
    ScopedReset reset(statement);
    statement.bind(1, Value(fileName));
    statement.bind(2, fingerprint.documentId);
    statement.bind(3, fingerprint.size);
    statement.bind(4, fingerprint.modifiedNs);
    statement.bind(5, Value(fingerprint.sha256));
    statement.step();
    connection.noteChange();
}

void replaceFingerprints(SqliteConnection& connection, const ContentFingerprints& fingerprints) {
    addFingerprintTable(connection);
    // Every old row goes before the new ones go in, so a name missing from the map loses its
    // fingerprint, and an empty map leaves the table empty.
    connection.execute("DELETE FROM " + quoted(fingerprintTable));
    connection.noteChange();
    for (const auto& [name, fingerprint] : fingerprints)
        recordFingerprint(connection, name, fingerprint);
}

ContentFingerprints readFingerprints(SqliteConnection& connection) {
    ContentFingerprints fingerprints;
    if (!tableExists(connection, fingerprintTable))
        return fingerprints;
    SqliteStatement statement(connection, "SELECT Name, ID, Size, Modified, Sha256 FROM " +
                                              quoted(fingerprintTable));
    ScopedReset reset(statement);
    while (statement.step()) {
        // Columns follow the SELECT order: ID, Size, Modified, Sha256; the name in column 0 is
        // read only when the row passes the check.
        ContentFingerprint fingerprint{statement.columnInt(1), statement.columnInt(2),
                                       statement.columnInt(3), statement.columnText(4)};
        // A negative size or a malformed hash drops the row.
        if (wellFormedSha256(fingerprint.sha256) && fingerprint.size >= 0)
            fingerprints.emplace(statement.columnText(0), std::move(fingerprint));
    }
    return fingerprints;
}

} // namespace quillox::db
