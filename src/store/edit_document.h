#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace quillox::store {

class TdmData;

// What the user can change of a filed document, and where its stored copy lies.
struct DocumentFields {
    QString documentName;
    QString description;
    QString tagWords; // the line as the row keeps it, upper-cased
    QDate date;
    QString folder; // the Name of the folder that holds the document
    QString path;   // of the stored copy; an edit never changes it
};

// The fields of the document of that ID as its row holds them now; nothing when no row holds
// the ID. Moves the documents table's cursor. Throws DbError.
std::optional<DocumentFields> documentFields(TdmData& data, int id);

// Writes the name, description, tag words, date and folder into the document's row, posted as
// one transaction, then adds the tag words that the row keeps to the vocabulary, as filing does.
// The path stays, and with it the stored copy's file name and place, as a move leaves them.
// Leaves the edited row current. Throws UserError when no row holds the ID any more, and the
// engine's error when the row cannot be posted; the row is then left as it was.
void editDocument(TdmData& data, int id, const DocumentFields& fields);

} // namespace quillox::store
