#include "care_run.h"
#include "filed_documents.h"
#include "store/add_folder.h"
#include "store/edit_document.h"
#include "store/tdm_data.h"
#include "temp_home.h"

#include <gtest/gtest.h>

// A document edited in every field, its folder too, leaves a store that the check finds as
// filing leaves it: the stored copy keeps its name, place and fingerprint.
TEST(EditedStore, ACheckAfterAnEditFindsNothing) {
    quillox::testing::TempHome home;
    quillox::testing::makeStore(home, 1, 3);
    {
        quillox::store::TdmData data;
        data.DataModuleCreate();
        quillox::store::addFolder(data.tFolders, "OTHER FOLDER", "-", 2);
        std::optional<quillox::store::DocumentFields> fields =
            quillox::store::documentFields(data, 2);
        ASSERT_TRUE(fields);
        fields->documentName = "Renamed";
        fields->description = "edited";
        fields->tagWords = "edited 'new words'";
        fields->date = {2001, 2, 3};
        fields->folder = "OTHER FOLDER";
        quillox::store::editDocument(data, 2, *fields);
        data.DataModuleDestroy();
    }
    const QString file = home.databaseFolder() + "main.abs";
    for (const QStringList& extra : {QStringList{}, QStringList{"--full"}}) {
        const quillox::testing::CareRun run =
            quillox::testing::runQuilloxDb(QStringList{"check", file} + extra);
        EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.endsWith("no findings.\n")) << run.out.toStdString();
    }
}
