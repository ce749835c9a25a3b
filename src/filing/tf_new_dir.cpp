/*
 * Builds and runs the modal window that makes a new folder from a typed name, an optional parent
 * picked in the folder tree and an icon from the grid. Each showing empties the name, unticks the
 * subfolder box and reloads the tree from the folders table, so no choice is left over from the
 * last use. OK, or Return through confirm, adds the folder to the folders table and accepts the
 * dialog. Cancel or Escape rejects it without adding anything. Dragging a node in the tree
 * re-parents that folder in the table as soon as it is dropped, whether or not OK follows.
 */
#include "filing/tf_new_dir.h"

#include "filing/missing_input.h"
#include "platform/handler_guard.h"
#include "store/add_folder.h"
#include "store/folder_names.h"
#include "store/set_folder_parent.h"
#include "store/table_names.h"
#include "store/tdm_data.h"
#include "widgets/artwork.h"
#include "widgets/folder_node_drop.h"
#include "widgets/folder_tree_loading.h"
#include "widgets/folder_tree_view.h"
#include "widgets/icon_grid.h"
#include "widgets/narrow_window_layout.h"
#include "widgets/picture_button.h"
#include "widgets/stored_width_limit.h"
#include "widgets/window_design.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace quillox::filing {

TfNewDir::TfNewDir(QWidget* owner, store::TdmData& data) : DesignedWindow(owner), data_(data) {
    widgets::applyWindowDesign(*this, "Quillox - Create your new folder!", {1009, 421},
                               widgets::Border::Fixed);
    setFont(widgets::designFont("Calibri", 13));
    setModal(true);
}

void TfNewDir::makeControls() {
    iWatermark = new widgets::PictureButton(this);
    iWatermark->setGeometry(335, 0, 316, 421);
    iWatermark->SetPicture(artwork::watermark);

    Label1 = new QLabel("Select icon for your new folder", this);
    Label1->setGeometry(620, 55, 167, 15);

    lNewFolderName = new QLabel("New Folder Name", this);
    lNewFolderName->setGeometry(10, 4, 121, 15);
    eNewFolderName = new QLineEdit(this);
    eNewFolderName->setGeometry(10, 20, 121, 23);
    // The name the folder gets keeps the whole of what was typed.
    widgets::limitToStoredWidth(*eNewFolderName, store::typedFolderNameWidth());
    lNewFolderName->setBuddy(eNewFolderName);

    cbSubfolder = new QCheckBox("Create as subfolder of:", this);
    // Wider than designed, so that the whole caption shows in the fonts at hand.
    cbSubfolder->setGeometry(10, 45, 170, 17);
    connect(cbSubfolder, &QCheckBox::clicked, this,
            platform::guarded([this] { cbSubfolderClick(); }));

    tvFolders = new widgets::FolderTreeView(this);
    tvFolders->setGeometry(5, 70, 361, 261);
    // The tree stays disabled until the subfolder box is ticked, so with the box unticked no
    // parent can be picked and the folder goes to the top level.
    tvFolders->setEnabled(false);
    tvFolders->OnDragDrop = [this](const QPoint& point) {
        widgets::dropFolderNode(*tvFolders, point);
    };
    connect(tvFolders, &widgets::FolderTreeView::folderMoveRequested, this,
            [this](const QString& folder, const QString& parent) {
                platform::runHandler(
                    [&] { store::setFolderParent(data_.tFolders, folder, parent); });
            });

    // Five cells of 120 pixels with 4 between them fill a row beside the scroll bar.
    ilvImageSelect = new widgets::IconGrid({100, 100}, {123, 124}, this);
    ilvImageSelect->setGeometry(370, 70, 636, 261);

    iOkButton = widgets::clickablePicture(this, {5, 335, 81, 81}, artwork::okButton,
                                          widgets::PictureScaling::Stretch, "Create the folder");
    connect(iOkButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { bOkClick(); }));
    connect(eNewFolderName, &QLineEdit::textChanged, this,
            platform::guarded([this] { CheckName(); }));

    iCancelButton = widgets::clickablePicture(this, {925, 335, 81, 81}, artwork::cancelButton,
                                              widgets::PictureScaling::Stretch, "Cancel");
    connect(iCancelButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { bCancelClick(); }));

    setTabOrder(tvFolders, eNewFolderName);
    setTabOrder(eNewFolderName, cbSubfolder);
    setTabOrder(cbSubfolder, ilvImageSelect);

    // On a screen narrower than the window, the icons and Cancel stay within reach.
    widgets::followNarrowing(*this, 1009, {Label1, iCancelButton}, {ilvImageSelect});

    widgets::nameControls({{iCancelButton, "iCancelButton"},
                           {iOkButton, "iOkButton"},
                           {iWatermark, "iWatermark"},
                           {Label1, "Label1"},
                           {tvFolders, "tvFolders"},
                           {lNewFolderName, "lNewFolderName"},
                           {eNewFolderName, "eNewFolderName"},
                           {cbSubfolder, "cbSubfolder"},
                           {ilvImageSelect, "ilvImageSelect"}});
}

void TfNewDir::FormShow() {
    // The icons are read at the first showing, so that start-up does not wait for them.
    if (ilvImageSelect->count() == 0) {
        for (const QImage& icon : artwork::folderIcons())
            ilvImageSelect->addIcon(icon);
    }
    eNewFolderName->clear();
    // Clearing a field that is already empty emits no textChanged, so the OK picture's hint is set
    // here directly.
    CheckName();
    cbSubfolder->setChecked(false);
    // setChecked does not emit clicked, so the tree is disabled and its selection dropped by
    // calling the handler here.
    cbSubfolderClick();
    widgets::loadFolderTree(*tvFolders, data_.tFolders);
    eNewFolderName->setFocus();
}

void TfNewDir::cbSubfolderClick() {
    tvFolders->setEnabled(cbSubfolder->isChecked());
    if (!cbSubfolder->isChecked()) {
        // Dropping both the selection and the current item leaves bOkClick nothing selected, which
        // makes the parent the top-level marker.
        tvFolders->clearSelection();
        tvFolders->setCurrentItem(nullptr);
    }
}

void TfNewDir::CheckName() {
    iOkButton->setMissing(missingForFolder(!eNewFolderName->text().isEmpty()));
}

void TfNewDir::bOkClick() {
    const QList<QTreeWidgetItem*> selected = tvFolders->selectedItems();
    // With nothing selected, the parent is topLevelMarker and newFolderName is told the folder is
    // top level; with a node selected, the parent is that node's first-column text.
    const QString parent =
        selected.isEmpty() ? QString(store::topLevelMarker) : selected.front()->text(0);
    // Return reaches this method through confirm even while the OK picture shows the name as
    // missing, so an empty name returns without adding a folder.
    if (eNewFolderName->text().isEmpty())
        return;
    const QString name =
        store::newFolderName(eNewFolderName->text(), parent == store::topLevelMarker);
    // The index selected in the icon grid is stored as the folder's icon.
    store::addFolder(data_.tFolders, name, parent, ilvImageSelect->SelectedIndex());
    accept();
}

void TfNewDir::bCancelClick() {
    // Only closes the dialog; a folder already moved by dragging in the tree stays moved.
    reject();
}

} // namespace quillox::filing
