#include "filing/tf_edit_doc.h"

#include "platform/user_error.h"
#include "widgets/folder_tree_view.h"

#include <QDateTimeEdit>
#include <QLineEdit>

namespace quillox::filing {

TfEditDoc::TfEditDoc(QWidget* owner) : TfNewDoc(owner, false) {
    setWindowTitle("Quillox - Edit your document here!");
    // Its opener's view must not change under the document being edited.
    setWindowModality(Qt::ApplicationModal);
}

void TfEditDoc::startEditing(int documentId) {
    std::optional<store::DocumentFields> fields = store::documentFields(*data_, documentId);
    if (!fields)
        throw platform::UserError("The document is no longer in the store");
    documentId_ = documentId;
    stored_ = std::move(*fields);
}

// The new document window's showing sets today's date and reads the tree; the stored fields
// go over them.
void TfEditDoc::FormShow() {
    TfNewDoc::FormShow();
    ePath->setText(stored_.path);
    eDocumentName->setText(stored_.documentName);
    eDescription->setText(stored_.description);
    eTagWords->setText(stored_.tagWords);
    dtpDate->setDate(stored_.date);
    chooseFolder(stored_.folder);
    eDocumentName->setFocus();
}

void TfEditDoc::reloadFolderTree() {
    needControls();
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    const QString chosen = selected.isEmpty() ? QString() : selected.front()->text(0);
    TfNewDoc::reloadFolderTree();
    chooseFolder(chosen);
}

// A folder that no node names any more leaves none chosen, and OK waits for one.
void TfEditDoc::chooseFolder(const QString& folder) {
    const QList<QTreeWidgetItem*> nodes = TreeView1->findItems(
        folder, Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
    TreeView1->clearSelection();
    TreeView1->setCurrentItem(nodes.isEmpty() ? nullptr : nodes.front());
    Check();
}

void TfEditDoc::CreateNewDocument() {
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    if (selected.isEmpty())
        return;
    store::DocumentFields edited = stored_;
    edited.documentName = eDocumentName->text();
    edited.description = eDescription->text();
    edited.tagWords = eTagWords->text();
    edited.date = dtpDate->date();
    edited.folder = selected.front()->text(0);
    store::editDocument(*data_, documentId_, edited);
    emit documentEdited(stored_.folder, edited.folder);
    emit editEnded();
}

void TfEditDoc::bCancelClick() {
    emit editEnded();
}

} // namespace quillox::filing
