/*
 * Tests reading one document's fields and writing them back. The fixture opens a new store, adds
 * two top-level folders, and files Invoice (ID 1) and Letter (ID 2) into HOME FOLDER with the same
 * description and tag words. documentFields reads a row into DocumentFields and editDocument
 * writes one back. The checks compare the row, the stored copies, a LIKE search over Tag_Words,
 * and the vocabulary that tSearchTerms keeps.
 */
#include "db/db_error.h"
#include "db/tdb_query.h"
#include "platform/user_error.h"
#include "store/add_folder.h"
#include "store/edit_document.h"
#include "store/file_document.h"
#include "store/tag_words.h"
#include "store/tdm_data.h"
#include "temp_home.h"
#include "test_files.h"

#include <gtest/gtest.h>

using namespace quillox;
using quillox::testing::contentsOf;
using quillox::testing::entriesOf;
using quillox::testing::writeFile;

namespace {

// Two documents filed as the new document window files them, into HOME FOLDER.
class EditDocument : public ::testing::Test {
protected:
    void SetUp() override {
        data.DataModuleCreate();
        store::addFolder(data.tFolders, "HOME FOLDER", "-", -1);
        store::addFolder(data.tFolders, "TAX FOLDER", "-", -1);
        for (const char* name : {"Invoice", "Letter"}) {
            const QString source = home.path() + "/incoming/" + name + ".pdf";
            // Each source holds its own name repeated 100 times, so a stored copy's contents show
            // which filing it came from.
            writeFile(source, QByteArray(name).repeated(100));
            ASSERT_TRUE(store::fileDocument(data,
                                            {source, name, "about it", "water bill",
                                             QDateTime({2014, 3, 8}, {10, 30}), "HOME FOLDER"},
                                            {}));
        }
    }

    // For an ID with no row, this records a failure and returns empty fields, so the test can go
    // on.
    store::DocumentFields fieldsOf(int id) {
        const std::optional<store::DocumentFields> fields = store::documentFields(data, id);
        EXPECT_TRUE(fields) << "no document " << id;
        return fields.value_or(store::DocumentFields{});
    }

    // The names of the documents whose tag words hold the word, found as the search finds them.
    QStringList taggedWith(const QString& word) {
        // Runs on the connection named "Main". LIKE '%word%' matches substrings, so the word is
        // pasted into the SQL as it is and must contain no quote.
        db::TDbQuery query;
        query.SetDatabaseName("Main");
        query.SQL().Add("SELECT Document_Name FROM Documents WHERE Tag_Words LIKE '%" + word +
                        "%'");
        query.Open();
        QStringList names;
        for (; !query.Eof(); query.Next())
            names << query.FieldByName("Document_Name").AsString();
        return names;
    }

    quillox::testing::TempHome home;
    store::TdmData data;
};

} // namespace

TEST_F(EditDocument, TheFieldsAreReadAsTheRowKeepsThem) {
    const store::DocumentFields invoice = fieldsOf(1);
    EXPECT_EQ(invoice.documentName, "Invoice");
    EXPECT_EQ(invoice.description, "about it");
    // The tag words are stored upper-cased: "water bill" is read back as "WATER BILL".
    EXPECT_EQ(invoice.tagWords, "WATER BILL");
    EXPECT_EQ(invoice.date, QDate(2014, 3, 8));
    EXPECT_EQ(invoice.folder, "HOME FOLDER");
    EXPECT_TRUE(invoice.path.startsWith(home.storeFolder() + "Invoice"))
        << invoice.path.toStdString();
    // No row has ID 3, so the read gives an empty optional.
    EXPECT_FALSE(store::documentFields(data, 3));
}

// Every field changes in the one row; the stored copy stays as it was filed, and the tag-word
// index finds the row by its new words only.
TEST_F(EditDocument, AnEditRewritesTheRowAndKeepsTheStoredCopy) {
    const QStringList storedFiles = entriesOf(home.storeFolder());
    const store::DocumentFields letterBefore = fieldsOf(2);
    store::DocumentFields edited = fieldsOf(1);
    edited.documentName = "Tax return";
    edited.description = "for 2013";
    // The double space is kept, and only the case changes, so the row reads back "TAX  REFUND".
    edited.tagWords = "tax  Refund";
    edited.date = {2013, 12, 31};
    edited.folder = "TAX FOLDER";

    store::editDocument(data, 1, edited);

    const store::DocumentFields invoice = fieldsOf(1);
    EXPECT_EQ(invoice.documentName, "Tax return");
    EXPECT_EQ(invoice.description, "for 2013");
    EXPECT_EQ(invoice.tagWords, "TAX  REFUND");
    EXPECT_EQ(invoice.date, QDate(2013, 12, 31));
    EXPECT_EQ(invoice.folder, "TAX FOLDER");
    // The path is not part of the edit. The stored file keeps its name and bytes, and the store
    // folder gains no entry.
    EXPECT_EQ(invoice.path, edited.path);
    EXPECT_EQ(contentsOf(invoice.path), QByteArray("Invoice").repeated(100));
    EXPECT_EQ(entriesOf(home.storeFolder()), storedFiles);

    const store::DocumentFields letter = fieldsOf(2);
    EXPECT_EQ(letter.documentName, letterBefore.documentName);
    EXPECT_EQ(letter.tagWords, letterBefore.tagWords);
    EXPECT_EQ(letter.folder, letterBefore.folder);

    // The old words no longer find Invoice, and the new ones find only it.
    EXPECT_EQ(taggedWith("REFUND"), QStringList({"Tax return"}));
    EXPECT_EQ(taggedWith("WATER"), QStringList({"Letter"}));
    // The vocabulary keeps the words already in it, in their order, and adds TAX and REFUND after
    // them.
    EXPECT_EQ(store::allSearchTerms(data.tSearchTerms),
              QStringList({"WATER", "BILL", "TAX", "REFUND"}));
}

TEST_F(EditDocument, AnEditThatCannotBeWrittenChangesNothing) {
    struct Case {
        const char* what;
        int id;
        QString name;
        bool userError; // else the engine refuses the row
    };
    for (const Case& c :
         {Case{"a deleted document", 3, "Other", true}, Case{"an empty name", 1, "", false}}) {
        SCOPED_TRACE(c.what);
        store::DocumentFields edited = fieldsOf(1);
        edited.documentName = c.name;
        edited.tagWords = "never added";
        edited.folder = "TAX FOLDER";
        if (c.userError)
            EXPECT_THROW(store::editDocument(data, c.id, edited), platform::UserError);
        else
            EXPECT_THROW(store::editDocument(data, c.id, edited), db::DbError);
        // After either failure the table is back in browse mode. Row 1 keeps its name and folder,
        // and "never added" is not in the vocabulary, so words are recorded only for an edit that
        // was written.
        EXPECT_EQ(data.tDocuments.State(), db::TDataSetState::dsBrowse);
        EXPECT_EQ(fieldsOf(1).documentName, "Invoice");
        EXPECT_EQ(fieldsOf(1).folder, "HOME FOLDER");
        EXPECT_EQ(store::allSearchTerms(data.tSearchTerms), QStringList({"WATER", "BILL"}));
    }
}
