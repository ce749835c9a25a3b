/*
 * Reads and writes a document's editable fields through the shared documents table. Each function
 * first moves the table's cursor to the row of the ID. documentFields copies the row's fields out.
 * editDocument sets them inside postOrCancel, then reads the tag words back from the posted row
 * and adds them to the search terms. The terms are therefore the upper-cased text stored rather
 * than the typed line, and they are added only when posting did not throw.
 */
#include "store/edit_document.h"

#include "platform/user_error.h"
#include "store/locate_row.h"
#include "store/post_or_cancel.h"
#include "store/table_names.h"
#include "store/tag_words.h"
#include "store/tdm_data.h"

namespace quillox::store {
namespace {

bool locateDocument(db::TDbTable& documents, int id) {
    return locateRow(documents, idColumn, QString::number(id));
}

} // namespace

std::optional<DocumentFields> documentFields(TdmData& data, int id) {
    db::TDbTable& documents = data.tDocuments;
    if (!locateDocument(documents, id))
        return std::nullopt;
    const auto text = [&](QLatin1StringView column) {
        return documents.FieldByName(column).AsString();
    };
    // The date comes from a date-time column; its time of day is dropped.
    return DocumentFields{
        text(documentNameColumn), text(descriptionColumn),
        text(tagWordsColumn),     documents.FieldByName(inputDateColumn).AsDateTime().date(),
        text(folderColumn),       text(pathColumn)};
}

void editDocument(TdmData& data, int id, const DocumentFields& fields) {
    db::TDbTable& documents = data.tDocuments;
    // Deleted meanwhile, for instance by another window: an edit must not bring it back.
    if (!locateDocument(documents, id))
        throw platform::UserError("The document is no longer in the store, so it was not changed");
    documents.Edit();
    postOrCancel(documents, [&] {
        documents.FieldByName(documentNameColumn).SetAsString(fields.documentName);
        documents.FieldByName(tagWordsColumn).SetAsString(upperCaseTagText(fields.tagWords));
        documents.FieldByName(descriptionColumn).SetAsString(fields.description);
        // Stored as the start of that day, local time, so that a read gives back the same date.
        documents.FieldByName(inputDateColumn).SetAsDateTime(fields.date.startOfDay());
        documents.FieldByName(folderColumn).SetAsString(fields.folder);
    });
    // As filing does: only the words the row keeps, once the row is written.
    addSearchTerms(data.tSearchTerms, documents.FieldByName(tagWordsColumn).AsString());
}

} // namespace quillox::store
