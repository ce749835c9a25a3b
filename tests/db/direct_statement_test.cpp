// Statements in SQLite's own language run directly on the file, and the transactions that group
// their writes.

#include "db/direct_statement.h"
#include "db_fixtures.h"

#include <functional>

namespace quillox::db::testing {
namespace {

using ::testing::ElementsAre;

class DirectStatementTest : public EngineTest {
protected:
    DirectStatementTest() {
        createItems();
        openItems(items_);
        addItems(items_, {{1, "one", "n"}, {2, "it's \"2\""}, {3, "three", "n"}});
    }

    // The first two columns of every row of the run that start began.
    static QStringList rowsOf(DirectStatement& statement) {
        QStringList rows;
        while (statement.next())
            rows << QString::number(statement.integer(0)) + ":" +
                        QString::fromStdString(statement.text(1));
        return rows;
    }

    TDbTable items_{"tItems"};
};

// Each run reads the rows of its own values, whatever the run before it bound or left unread;
// a parameter without a value is null, a null column reads as 0 or the empty text, and a value
// that looks like SQL is only a value.
TEST_F(DirectStatementTest, EachRunReadsTheRowsOfItsOwnValues) {
    DirectStatement items(db_.Connection(),
                          "SELECT ID, Note FROM Items WHERE Name = ?1 OR ID = ?2 ORDER BY ID");
    struct Case {
        const char* what;
        std::function<void()> start;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"a name with quotes", [&] { items.start({std::string("it's \"2\"")}); }, {"2:"}},
        {"a name or an ID",
         [&] {
             items.start({std::string("one"), std::int64_t{3}});
         },
         {"1:n", "3:n"}},
        {"no values", [&] { items.start(); }, {}},
        {"SQL as a value", [&] { items.start({std::string("x' OR '1'='1")}); }, {}},
        {"after a run left unread",
         [&] {
             items.start({std::string("one"), std::int64_t{2}});
             items.next();
             items.start({std::string("three")});
         },
         {"3:n"}},
    };
    for (const Case& c : cases) {
        c.start();
        EXPECT_EQ(rowsOf(items), c.rows) << c.what;
        EXPECT_FALSE(items.next()) << c.what << ": the run is over";
    }
    DirectStatement nothing(db_.Connection(), "SELECT NULL, NULL");
    nothing.start();
    ASSERT_TRUE(nothing.next());
    EXPECT_EQ(nothing.integer(0), 0);
    EXPECT_EQ(nothing.text(1), "");
}

// A direct write changes the rows that the table components show: an edit starts from the
// written values, and its Post does not write the old ones back.
TEST_F(DirectStatementTest, TablesSeeTheRowsThatADirectWriteChanged) {
    moveTo(items_, 2);
    DirectStatement rename(db_.Connection(), "UPDATE Items SET Name = ?1 WHERE ID = ?2");
    rename.execute({std::string("renamed"), std::int64_t{2}});

    items_.Edit();
    EXPECT_EQ(items_.FieldByName("Name").AsString(), "renamed");
    items_.FieldByName("Note").SetAsString("edited");
    items_.Post();
    EXPECT_THAT(select("SELECT * FROM Items", "Name"), ElementsAre("one", "renamed", "three"));
}

// The writes of a transaction stand together: none of them when it is left without a commit,
// all of them, in the file, when it commits.
TEST_F(DirectStatementTest, ATransactionsWritesStandOrFallTogether) {
    // The statements go before the file closes: SQLite closes a file only once its statements
    // are finalized.
    {
        DirectStatement renumber(db_.Connection(), "UPDATE Items SET ID = ?1 WHERE ID = ?2");
        DirectStatement rename(db_.Connection(), "UPDATE Items SET Name = ?1 WHERE ID = ?2");
        EXPECT_THROW(
            {
                WriteTransaction transaction(db_.Connection());
                rename.execute({std::string("renamed"), std::int64_t{1}});
                renumber.execute({std::int64_t{2}, std::int64_t{3}}); // the ID is taken
                transaction.commit();
            },
            DbError);
        EXPECT_THAT(select("SELECT * FROM Items", "Name"),
                    ElementsAre("one", "it's \"2\"", "three"));

        WriteTransaction transaction(db_.Connection());
        rename.execute({std::string("renamed"), std::int64_t{1}});
        renumber.execute({std::int64_t{7}, std::int64_t{3}});
        transaction.commit();
    }
    db_.Close();
    TDbDatabase reopened("reopened");
    reopened.SetDatabaseName("Reopened");
    reopened.SetDatabaseFileName(databasePath());
    DirectStatement items(reopened.Connection(), "SELECT ID, Name FROM Items");
    items.start();
    EXPECT_THAT(rowsOf(items), ElementsAre("1:renamed", "2:it's \"2\"", "7:three"));
}

} // namespace
} // namespace quillox::db::testing
