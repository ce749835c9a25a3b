/*
 * Wraps a prepared statement in runs. start resets the statement and binds values, and next steps
 * it until no row is left. running_ records whether a run is open. A failure or the end of the
 * rows resets the statement, so it no longer holds its read lock. WriteTransaction pairs BEGIN
 * IMMEDIATE with COMMIT or, in its destructor, a rollback.
 */
#include "db/direct_statement.h"

#include "db/sqlite_connection.h"
#include "db/sqlite_statement.h"

namespace quillox::db {

DirectStatement::DirectStatement(SqliteConnection& connection, const std::string& sql)
    : connection_(connection), statement_(std::make_unique<SqliteStatement>(connection, sql)) {}

DirectStatement::~DirectStatement() = default;

void DirectStatement::start(std::initializer_list<Value> values) {
    statement_->reset();
    running_ = true;
    int number = 1;
    try {
        for (const Value& value : values)
            statement_->bind(number++, value);
    } catch (...) {
        statement_->reset();
        running_ = false;
        throw;
    }
}

bool DirectStatement::next() {
    if (!running_)
        return false;
    bool row = false;
    try {
        row = statement_->step();
    } catch (...) {
        statement_->reset();
        running_ = false;
        throw;
    }
    if (!row) {
        statement_->reset();
        running_ = false;
    }
    return row;
}

std::int64_t DirectStatement::integer(int column) const {
    return statement_->columnInt(column);
}

std::string DirectStatement::text(int column) const {
    return statement_->columnText(column);
}

void DirectStatement::execute(std::initializer_list<Value> values) {
    start(values);
    while (next()) {
        // Rows that a write returns are not wanted.
    }
    connection_.noteChange();
}

WriteTransaction::WriteTransaction(SqliteConnection& connection) : connection_(connection) {
    connection_.execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
    // Also reached when commit threw, since committed_ is set only after COMMIT succeeds.
    if (!committed_)
        connection_.rollbackIfOpen();
}

void WriteTransaction::commit() {
    connection_.execute("COMMIT");
    committed_ = true;
}

} // namespace quillox::db
