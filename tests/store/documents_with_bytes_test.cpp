/*
 * Tests the lookup of filed documents by the SHA-256 of their bytes. The fixture opens a new store
 * with three folders, files sources through fileDocument, and asks documentsWithBytes for the
 * digest of chosen bytes. The cases cover the fields returned, the order of several matches,
 * deleted documents whose IDs are given again, documents without a fingerprint row or without the
 * fingerprint table, and the lookup index being made again at opening.
 */
#include "db/content_fingerprints.h"
#include "folder_fixtures.h"
#include "store/delete_document.h"
#include "store/documents_with_bytes.h"
#include "store/file_document.h"
#include "store/tdm_data.h"
#include "store_damage.h"
#include "temp_home.h"
#include "test_files.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

using quillox::store::documentsWithBytes;
using quillox::testing::runWithSqlite;

std::string sha256Of(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

class DocumentsWithBytes : public ::testing::Test {
protected:
    void SetUp() override {
        data.DataModuleCreate();
        // Each pair is a folder name and its parent, with "-" for the top level. BILLS lies under
        // HOUSE, which gives the path "HOUSE - BILLS", and as the second folder appended it gets
        // folder ID 2.
        appendFolders(data.tFolders, {{"HOUSE", "-"}, {"BILLS", "HOUSE"}, {"CAR", "-"}});
    }

    // Files a file of those bytes, and returns the document's ID.
    int file(const QString& name, const QByteArray& bytes, const QString& folder, QDate date) {
        const QString path = home.path() + "/incoming/" + name;
        quillox::testing::writeFile(path, bytes);
        EXPECT_TRUE(quillox::store::fileDocument(
            data, {path, name, "", "", date.startOfDay(), folder}, {}));
        // IDs follow the largest one present, so the last row is the document just filed.
        data.tDocuments.Last();
        return data.tDocuments.FieldByName("ID").AsInteger();
    }

    // The IDs and names of the documents found for the bytes, as "3 Bill".
    std::vector<std::string> found(const QByteArray& bytes) {
        std::vector<std::string> result;
        // The lookup is given the lowercase hex digest that sha256Of returns.
        for (const auto& document : documentsWithBytes(data, sha256Of(bytes)))
            result.push_back(std::to_string(document.documentId) + " " +
                             document.name.toStdString());
        return result;
    }

    QString databaseFile() { return data.dbMain.DatabaseFileName(); }

    quillox::testing::TempHome home;
    quillox::store::TdmData data;
};

TEST_F(DocumentsWithBytes, NamesTheDocumentItsFolderAsBrowsedItsDateAndItsIds) {
    file("other", "other bytes", "CAR", QDate(2020, 1, 1));
    const int id = file("Water bill", "the bill", "BILLS", QDate(2013, 3, 4));

    const auto documents = documentsWithBytes(data, sha256Of("the bill"));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].documentId, id);
    EXPECT_EQ(documents[0].name, "Water bill");
    EXPECT_EQ(documents[0].folder, "BILLS");
    EXPECT_EQ(documents[0].folderPath, "HOUSE - BILLS");
    EXPECT_EQ(documents[0].folderId, 2);
    EXPECT_EQ(documents[0].filedOn, QDate(2013, 3, 4));
    EXPECT_TRUE(found("bytes never filed").empty());
}

TEST_F(DocumentsWithBytes, FindsEveryDocumentWithTheBytesTheLatestFirst) {
    file("First", "same", "CAR", QDate(2013, 1, 1));
    file("Between", "different", "CAR", QDate(2013, 1, 2));
    file("Second", "same", "HOUSE", QDate(2013, 1, 3));
    // Documents 1 and 3 share their bytes and document 2 differs. The result lists the later
    // filing first: "3 Second", then "1 First".
    EXPECT_EQ(found("same"), (std::vector<std::string>{"3 Second", "1 First"}));
}

// The fingerprint of a deleted document stays behind; its ID is given again to the next
// document filed, whose bytes are another's.
TEST_F(DocumentsWithBytes, ADeletedDocumentIsNotFoundEvenWhenItsIdIsGivenAgain) {
    file("Kept", "kept", "CAR", QDate(2013, 1, 1));
    const int deleted = file("Deleted", "deleted", "CAR", QDate(2013, 1, 1));
    ASSERT_TRUE(quillox::store::deleteDocument(data.tDocuments, deleted));
    EXPECT_TRUE(found("deleted").empty());

    // After the delete, the largest ID left is 1, so the next filing gets ID 2 again. The lookup
    // for the deleted bytes must still find nothing.
    EXPECT_EQ(file("Later", "later", "CAR", QDate(2013, 1, 1)), deleted);
    EXPECT_TRUE(found("deleted").empty());
    EXPECT_EQ(found("later"), (std::vector<std::string>{"2 Later"}));
}

// Documents filed before fingerprints were recorded, until a check records theirs.
TEST_F(DocumentsWithBytes, ADocumentWithoutAFingerprintIsNotFound) {
    file("Recorded", "same", "CAR", QDate(2013, 1, 1));
    file("Unrecorded", "same", "CAR", QDate(2013, 1, 1));
    // SQLite changes the file directly while the data module keeps it open. The lookup must read
    // the fingerprints as they are now.
    runWithSqlite(databaseFile(), "DELETE FROM \"Documents.fingerprints\" WHERE ID = 2");
    EXPECT_EQ(found("same"), (std::vector<std::string>{"1 Recorded"}));

    runWithSqlite(databaseFile(), "DROP TABLE \"Documents.fingerprints\"");
    // With the whole table gone, the lookup gives an empty result instead of throwing.
    EXPECT_TRUE(found("same").empty());
}

TEST_F(DocumentsWithBytes, AStoreOfAnEarlierVersionGetsTheIndexAtItsFirstOpening) {
    file("Bill", "bill", "CAR", QDate(2013, 1, 1));
    data.DataModuleDestroy();
    const char* indexCount = "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND "
                             "name = 'Documents.fingerprints.by_Sha256'";
    // The data module is closed first, so no connection holds the file while the index is dropped.
    // The count comes back as text, "0" or "1".
    runWithSqlite(databaseFile(), "DROP INDEX \"Documents.fingerprints.by_Sha256\"");
    ASSERT_EQ(runWithSqlite(databaseFile(), indexCount), "0");

    data.DataModuleCreate();
    EXPECT_EQ(runWithSqlite(databaseFile(), indexCount), "1");
    EXPECT_EQ(found("bill"), (std::vector<std::string>{"1 Bill"}));
}

} // namespace
