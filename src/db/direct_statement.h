#pragma once

#include "db/value.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace quillox::db {

class SqliteConnection;
class SqliteStatement;

// A statement in SQLite's own language, run directly on an open database file: for the reads
// and writes that the table and query components do not offer. Values always travel as bound
// parameters (?1, ?2, ...), never in the text. Tables and columns are named as the file keeps
// them.
//
// Usage:
//   DirectStatement rows(database.Connection(), "SELECT ID, Path FROM Documents");
//   rows.start();
//   while (rows.next())
//       use(rows.integer(0), rows.text(1));
class DirectStatement {
public:
    // Prepares sql on the connection, which must outlive the object. Throws DbError when SQLite
    // refuses the statement.
    DirectStatement(SqliteConnection& connection, const std::string& sql);
    // Ends a run that was left before its end.
    ~DirectStatement();
    DirectStatement(const DirectStatement&) = delete;
    DirectStatement& operator=(const DirectStatement&) = delete;

    // Starts a run with the values bound to ?1, ?2, ... in order, ending the run before it;
    // parameters without a value are null. A run that is left before its end holds the file's
    // read lock until the next start or the object goes: keep such objects short-lived.
    // Throws DbError.
    void start(std::initializer_list<Value> values = {});

    // Reads the next row of the run; returns false at its end, which ends the run, or when no
    // run is started. Throws DbError; the run is ended then.
    bool next();

    // A column of the current row, counted from 0: an integer, 0 for none; text as UTF-8, the
    // empty text for none. Only while next() has last returned true.
    std::int64_t integer(int column) const;
    std::string text(int column) const;

    // Runs the statement to its end with the values bound as start() binds them, for a
    // statement that writes, and tells the datasets open on the connection that rows may have
    // changed, so that they read theirs again. Throws DbError; the run is ended then.
    void execute(std::initializer_list<Value> values = {});

private:
    SqliteConnection& connection_;
    std::unique_ptr<SqliteStatement> statement_;
    bool running_ = false;
};

// A transaction that several writes stand or fall in together. SQLite's write lock is taken
// when it begins, so that a write inside it never waits halfway for another program.
//
// Usage:
//   WriteTransaction transaction(connection);
//   ... writes ...
//   transaction.commit();
class WriteTransaction {
public:
    // Begins the transaction. Throws DbError, also when the file can only be read or another
    // connection holds the write lock.
    explicit WriteTransaction(SqliteConnection& connection);
    // Rolls back every write since the beginning unless commit() succeeded.
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Makes the writes durable. Throws DbError; the destructor then rolls them back.
    void commit();

private:
    SqliteConnection& connection_;
    bool committed_ = false;
};

} // namespace quillox::db
