#pragma once

#include "filing/tf_new_doc.h"
#include "store/edit_document.h"

namespace quillox::filing {

// The edit window: a filed document's name, description, date, tag words and folder in the
// new document window's layout, filled in from its row; OK writes them back, Cancel changes
// nothing. It stands modal over the window it was opened from.
class TfEditDoc : public TfNewDoc {
    Q_OBJECT

public:
    explicit TfEditDoc(QWidget* owner);

    // Takes the document of that ID as its row holds it now; the next showing shows it. Throws
    // UserError when no row holds the ID any more.
    void startEditing(int documentId);

    // OK: writes the fields into the document's row.
    void CreateNewDocument() override;
    void bCancelClick() override;
    void FormShow() override;
    // Keeps the chosen folder chosen, which a new filing does not.
    void reloadFolderTree() override;

signals:
    // The document's row was written; it was in the one folder and is now in the other.
    void documentEdited(const QString& folderBefore, const QString& folderAfter);
    // Written or cancelled: the window is done with the document.
    void editEnded();

private:
    void chooseFolder(const QString& folder);

    int documentId_ = 0;
    store::DocumentFields stored_;
};

} // namespace quillox::filing
