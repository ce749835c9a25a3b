// The statements keep their exact form, with every value quoted so that it reads back as
// itself; what they find is checked through the windows on a real store.
#include "retrieval/operations/browse_statements.h"
#include "retrieval/operations/search_statements.h"

#include <gtest/gtest.h>

using namespace quillox::retrieval;

// The expected strings keep the builder's exact spacing, down to the double space before LIKE and
// the missing space after each closing parenthesis, so any change in how the statement is
// assembled fails here.
TEST(SearchStatements, DocumentsGroupTheWordsBeforeTheDateRange) {
    const QDate from(2014, 1, 1);
    const QDate to(2014, 6, 30);
    // With no words only the date range remains; "tax" and "Bank" are upper-cased and ORed inside
    // one group ANDed before the dates; "o'neil" becomes O''NEIL, its quote doubled so the value
    // stays inside its quotes.
    const struct {
        QStringList words;
        const char* statement;
    } cases[] = {
        {{},
         "SELECT Document_Name, Description, Folder, ID, Path FROM Documents WHERE "
         "InputDate>='2014-01-01' AND InputDate<='2014-06-30'"},
        {{"tax", "Bank"},
         "SELECT Document_Name, Description, Folder, ID, Path FROM Documents WHERE ((Tag_Words  "
         "LIKE "
         "'%TAX%')OR (Tag_Words  LIKE '%BANK%'))AND InputDate>='2014-01-01' AND "
         "InputDate<='2014-06-30'"},
        {{"o'neil"},
         "SELECT Document_Name, Description, Folder, ID, Path FROM Documents WHERE ((Tag_Words  "
         "LIKE "
         "'%O''NEIL%'))AND InputDate>='2014-01-01' AND InputDate<='2014-06-30'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentSearchStatement(c.words, from, to).toStdString(), c.statement);
}

TEST(SearchStatements, FoldersTestEachWord) {
    EXPECT_EQ(folderSearchStatement({"tax", "o'neil"}).toStdString(),
              "SELECT * FROM Folders WHERE (Name  LIKE '%TAX%')OR (Name  LIKE '%O''NEIL%');");
}

// The subfolder filter wraps the name in double quotes and doubles those inside it, while the
// documents statement uses single quotes and doubles single quotes.
TEST(BrowseStatements, FolderNamesAreQuotedWithTheirQuotesDoubled) {
    EXPECT_EQ(subfolderFilter("-").toStdString(), "Parent = \"-\"");
    EXPECT_EQ(subfolderFilter("SAY \"HI\" FOLDER").toStdString(),
              "Parent = \"SAY \"\"HI\"\" FOLDER\"");
    EXPECT_EQ(folderDocumentsStatement("O'NEIL FOLDER").toStdString(),
              "SELECT * FROM Documents WHERE Folder = 'O''NEIL FOLDER';");
}
