/*
 * Browses folders and their documents: a flow of folder tiles above a grid of the current folder's
 * documents, a preview pane beside them and picture buttons below. showItems refills tiles and
 * grid from the shared store for one folder and records whether that folder has a row of its own
 * and its parent, which Up and Delete rely on. Commands on a document first locate its row by ID
 * in the documents table; work beyond this window is handed on through signals. showItems and the
 * preview methods call needControls before touching any control.
 */
#include "retrieval/tf_browse.h"

#include "platform/desktop_open.h"
#include "platform/file_copy.h"
#include "platform/handler_guard.h"
#include "platform/view_choices.h"
#include "retrieval/folder_tile_picture.h"
#include "retrieval/operations/browse_statements.h"
#include "store/delete_document.h"
#include "store/folder_tree.h"
#include "store/locate_row.h"
#include "store/table_names.h"
#include "store/tdm_data.h"
#include "widgets/artwork.h"
#include "widgets/captioned_image.h"
#include "widgets/copy_progress_dialog.h"
#include "widgets/dataset_grid.h"
#include "widgets/fitted_columns.h"
#include "widgets/grid_preview.h"
#include "widgets/message_box.h"
#include "widgets/narrow_window_layout.h"
#include "widgets/picture_button.h"
#include "widgets/preview_pane.h"
#include "widgets/tile_flow_panel.h"
#include "widgets/window_design.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

namespace quillox::retrieval {
namespace {

// Also the title at the top level; deeper levels append the folder's path in parentheses.
const QString browseCaption = "Quillox - View your documents here!";
// Key under which cbPreviewClick stores the check box's state and makeControls reads it back,
// shown by default.
const QString previewShownChoice = "browse/previewShown";

// Headings sit at fixed design coordinates; callers resize the label afterwards where their text
// needs another width.
QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(widgets::designFont("Calibri", 21));
    label->setGeometry(5, 5, 97, 26);
    return label;
}

// A panel holding a heading at the top and a body that fills the rest, 1 pixel inside the
// edges, 35 pixels down.
QWidget* headedPanel(QWidget* parent, QLabel*& label, const QString& text, QWidget* body) {
    auto* panel = new QWidget(parent);
    // The label is handed back through the reference so the caller can change its text and size
    // later.
    label = heading(text, panel);
    auto* layout = new QVBoxLayout(panel);
    // The 35-pixel top margin keeps the body clear of the heading placed 5 down and 26 high.
    layout->setContentsMargins(1, 35, 1, 1);
    layout->addWidget(body);
    return panel;
}

} // namespace

// Only the window's design is set here; the controls come from makeControls.
TfBrowse::TfBrowse(QWidget* owner, store::TdmData& data)
    : DesignedWindow(owner, Qt::Window), data_(data) {
    widgets::applyWindowDesign(*this, browseCaption, {954, 552}, widgets::Border::Resizable);
    // Replaces the flags the design set with a title bar, system menu and close button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(widgets::designFont("Calibri", 11));
}

void TfBrowse::makeControls() {
    FlowPanel1 = new widgets::TileFlowPanel;
    // The clicked tile arrives as sender, whose Tag holds the folder ID given to the tile in
    // showItems.
    FlowPanel1->setOnTileClick([this](widgets::TCaptionedImage& sender) {
        platform::runHandler([&] { FolderTileClick(sender); });
    });
    Panel3 = headedPanel(this, Label2, "Folders", FlowPanel1);
    // The heading panel placed the label at its design width; this narrows it to fit "Folders".
    Label2->resize(62, 26);

    // Three visible columns with design widths in pixels; the grid also carries each row's ID and
    // path, which the commands and the preview read.
    dbgFiles = new widgets::DatasetGrid({{store::documentNameColumn, "Document Name", 232},
                                         {store::descriptionColumn, "Description", 290},
                                         {store::inputDateColumn, "Date Submitted", 108}},
                                        {store::idColumn, store::pathColumn});
    dbgFiles->setFont(widgets::designFont("Calibri", 13));
    // Beside the preview, or at a large scale, the designed widths are wider than the grid.
    widgets::fitColumnsToWidth(*dbgFiles);
    Panel2 = headedPanel(this, Label1, "Documents", dbgFiles);

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setHandleWidth(3);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel2);
    // Extra height goes to the documents; 221 and 225 are only the starting heights.
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({221, 225});

    // The preview takes its room from the folders and the documents, whose columns still fit.
    previews_ = new widgets::GridPreview(*dbgFiles, store::pathColumn, *this);
    // Requests from the preview are passed on to this window's previewWanted and pageWanted.
    connect(previews_, &widgets::GridPreview::previewWanted, this, &TfBrowse::previewWanted);
    connect(previews_, &widgets::GridPreview::pageWanted, this, &TfBrowse::pageWanted);
    splitPreview = new QSplitter(Qt::Horizontal, this);
    splitPreview->setHandleWidth(3);
    splitPreview->setChildrenCollapsible(false);
    splitPreview->addWidget(Splitter1);
    splitPreview->addWidget(&previews_->pane());
    splitPreview->setStretchFactor(0, 1);
    // The pane starts 250 pixels wide; stretch factor 1 on the left gives any extra width to the
    // folders and documents.
    splitPreview->setSizes({width() - 250, 250});

    Panel1 = new QWidget(this);
    // The 91-pixel pictures placed 5 down leave 7 pixels below them in the 103-pixel panel.
    Panel1->setFixedHeight(103);
    const auto picture = [this](int left, widgets::PictureButton::PictureSource image,
                                const QString& hint) {
        return widgets::clickablePicture(Panel1, {left, 5, 86, 91}, image,
                                         widgets::PictureScaling::KeepProportions, hint);
    };
    iSearchButton = picture(490, artwork::searchButton, "Search");
    iAddButton = picture(580, artwork::addFolderButton, "New folder");
    iDeleteButton = picture(670, artwork::deleteFolderButton, "Delete folder");
    iUpButton = picture(761, artwork::upButton, "Back to folders");
    iBackButton = picture(850, artwork::backButton, "Back to main page");
    // Left of the designed pictures, where the panel is empty.
    cbPreview = new QCheckBox("Show &preview", Panel1);
    cbPreview->setGeometry(10, 40, 140, 22);
    cbPreview->setShortcut(Qt::Key_F9);
    cbPreview->setToolTip("Show or hide the preview of the current document (F9)");
    // The box starts as last remembered, and the pane is shown or hidden to match before any
    // click.
    cbPreview->setChecked(platform::rememberedChoice(previewShownChoice, true));
    previews_->setPaneShown(cbPreview->isChecked());
    connect(cbPreview, &QCheckBox::clicked, this, platform::guarded([this] { cbPreviewClick(); }));
    connect(iSearchButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { iSearchButtonClick(); }));
    connect(iAddButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { iAddButtonClick(); }));
    connect(iDeleteButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { iDeleteButtonClick(); }));
    connect(iUpButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { iUpButtonClick(); }));
    connect(iBackButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { iBackButtonClick(); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitPreview, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    miOpen = PopupMenu1->addAction("&Open");
    miExport = PopupMenu1->addAction("&Export");
    miMove = PopupMenu1->addAction("&Move");
    miEdit = PopupMenu1->addAction("Edit");
    Delete1 = PopupMenu1->addAction("&Delete");
    PopupMenu1->setDefaultAction(miOpen);
    connect(miOpen, &QAction::triggered, this, platform::guarded([this] { miOpenClick(); }));
    connect(miExport, &QAction::triggered, this, platform::guarded([this] { miExportClick(); }));
    connect(miMove, &QAction::triggered, this, platform::guarded([this] { miMoveClick(); }));
    connect(miEdit, &QAction::triggered, this, platform::guarded([this] { miEditClick(); }));
    connect(Delete1, &QAction::triggered, this, platform::guarded([this] { Delete1Click(); }));
    connect(dbgFiles, &widgets::DatasetGrid::gridDoubleClicked, this,
            [this](QPoint position) { platform::runHandler([&] { dbgFilesDblClick(position); }); });
    // The keyboard's ways to the same commands: Return takes the menu's default.
    connect(dbgFiles, &widgets::DatasetGrid::openRequested, this,
            platform::guarded([this] { PopupMenu1->defaultAction()->trigger(); }));
    connect(dbgFiles, &widgets::DatasetGrid::deleteRequested, this,
            platform::guarded([this] { Delete1Click(); }));
    // The grid's menu request takes the same path as a double click, so the menu opens only when a
    // row is current.
    connect(dbgFiles, &widgets::DatasetGrid::menuRequested, this,
            [this](QPoint position) { platform::runHandler([&] { dbgFilesDblClick(position); }); });

    // On a screen narrower than the window, the buttons stay within reach: they follow the right
    // edge, and however small the window is made, the first keeps the pictures' margin from the
    // preview's check box before it.
    constexpr int designedPanelWidth = 954;
    constexpr int pictureMargin = 5;
    // The buttons' span from the first picture's margin to the designed right edge, plus the check
    // box: 954 − (490 − 5) = 469, and the box ends at 10 + 140 − 1 = 149, so 469 + 149 + 1 = 619
    // pixels.
    Panel1->setMinimumWidth(designedPanelWidth - (iSearchButton->x() - pictureMargin) +
                            cbPreview->geometry().right() + 1);
    widgets::followNarrowing(*Panel1, designedPanelWidth,
                             {iSearchButton, iAddButton, iDeleteButton, iUpButton, iBackButton},
                             {});

    // Object names equal the field names, so findChild can reach each control by its field's name.
    widgets::nameControls({{Panel3, "Panel3"},
                           {Label2, "Label2"},
                           {FlowPanel1, "FlowPanel1"},
                           {Splitter1, "Splitter1"},
                           {Panel2, "Panel2"},
                           {Label1, "Label1"},
                           {dbgFiles, "dbgFiles"},
                           {Panel1, "Panel1"},
                           {iSearchButton, "iSearchButton"},
                           {iAddButton, "iAddButton"},
                           {iDeleteButton, "iDeleteButton"},
                           {iUpButton, "iUpButton"},
                           {iBackButton, "iBackButton"},
                           {PopupMenu1, "PopupMenu1"},
                           {miOpen, "miOpen"},
                           {miExport, "miExport"},
                           {miMove, "miMove"},
                           {miEdit, "miEdit"},
                           {Delete1, "Delete1"},
                           {splitPreview, "splitPreview"},
                           {cbPreview, "cbPreview"}});
}

TfBrowse::~TfBrowse() = default;

void TfBrowse::showItems(const QString& parentDir) {
    needControls();
    // Tiles are cleared first, so the old folder's tiles are gone even if reading the store
    // throws.
    FlowPanel1->setTiles({});
    db::TDbTable& folders = data_.tFolders;
    // The filter is turned off, replaced and turned back on, leaving the table with only the rows
    // whose parent is parentDir.
    folders.SetFiltered(false);
    folders.SetFilter(subfolderFilter(parentDir));
    folders.SetFiltered(true);
    std::vector<widgets::TileFlowPanel::Tile> tiles;
    for (folders.First(); !folders.Eof(); folders.Next())
        tiles.push_back({folders.FieldByName(store::nameColumn).AsString(),
                         folderTilePicture(folders.FieldByName(store::pictureColumn).AsInteger()),
                         folders.FieldByName(store::idColumn).AsInteger()});
    FlowPanel1->setTiles(std::move(tiles));

    // The shared query is closed and its statement replaced, and the grid cleared before it opens,
    // so no rows of the previous folder remain.
    db::TDbQuery& documents = data_.qQuery3;
    documents.Close();
    documents.SQL().Clear();
    documents.SQL().Add(folderDocumentsStatement(parentDir));
    dbgFiles->clear();
    documents.Open();
    dbgFiles->load(documents);

    // The top level is a marker value rather than a folder row; there Delete and Up are hidden.
    topLevel_ = parentDir == QString(store::topLevelMarker);
    currentFolder_ = parentDir;
    if (topLevel_) {
        setWindowTitle(browseCaption);
        Label1->setText("Documents:");
    } else {
        // Deeper levels show the folder's path in the title and the heading, as "Documents:
        // (path)".
        const QString path = store::folderDisplayPath(folders, currentFolder_);
        setWindowTitle(browseCaption + " (" + path + ")");
        Label1->setText("Documents: (" + path + ")");
    }
    // adjustSize fits the label to its new text, which can be wider than the design's 97 pixels.
    Label1->adjustSize();
    iDeleteButton->setVisible(!topLevel_);
    iUpButton->setVisible(!topLevel_);

    // With the filter off, the folder's own row is looked up by name among all folders; without
    // one, currentParent_ is left empty and the flag false.
    folders.SetFiltered(false);
    currentFolderHasRow_ = store::locateRow(folders, store::nameColumn, parentDir);
    currentParent_ =
        currentFolderHasRow_ ? folders.FieldByName(store::parentColumn).AsString() : QString();
}

// Shows the folder, then makes the document with this ID current and focuses the grid so keyboard
// commands act on it.
void TfBrowse::showDocument(const QString& folder, int documentId) {
    showItems(folder);
    dbgFiles->makeCurrent(store::idColumn, QString::number(documentId));
    dbgFiles->setFocus();
}

// The keyboard starts on the tiles: the grid keeps Tab for its cells, so Tab would not lead
// out of it to them.
void TfBrowse::FormShow() {
    // Every showing starts again at the top level, whatever folder was open before.
    showItems(QString(store::topLevelMarker));
    FlowPanel1->setFocus();
}

// The tile's Tag is a folder ID, but showItems takes the name, so the row is located first; a row
// gone meanwhile makes the click do nothing.
void TfBrowse::FolderTileClick(widgets::TCaptionedImage& sender) {
    db::TDbTable& folders = data_.tFolders;
    if (store::locateRow(folders, store::idColumn, QString::number(sender.Tag())))
        showItems(folders.FieldByName(store::nameColumn).AsString());
}

// A folder shown without a row of its own (reached from a document whose folder is gone) has
// no parent on record: Up leads to the top level.
void TfBrowse::iUpButtonClick() {
    if (topLevel_)
        return;
    // From a folder with a row, Up shows the parent on record; from one without, the top level.
    showItems(currentFolderHasRow_ ? currentParent_ : QString(store::topLevelMarker));
}

void TfBrowse::iBackButtonClick() {
    // Both shared tables are left unfiltered for the other users of data_ before the signal hands
    // control on.
    data_.tDocuments.SetFiltered(false);
    data_.tFolders.SetFiltered(false);
    emit backRequested();
}

void TfBrowse::iSearchButtonClick() {
    emit searchRequested();
}

void TfBrowse::iAddButtonClick() {
    emit newFolderRequested();
}

// Only a folder with a row of its own can be deleted from here.
void TfBrowse::iDeleteButtonClick() {
    if (topLevel_ || !currentFolderHasRow_)
        return;
    // Name and parent are kept in locals so they stay fixed while deleteFolder and showItems run.
    const QString name = currentFolder_;
    if (!widgets::confirm(
            "Confirm",
            "Are you sure that you would like to delete folder " + name +
                ", all its subfolders and documents?",
            {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Ok}))
        return;
    const QString parent = currentParent_;
    // After the deletion the view moves up to the parent, since the folder it showed was just
    // deleted.
    data_.deleteFolder(name);
    showItems(parent);
}

void TfBrowse::dbgFilesDblClick(QPoint globalPosition) {
    // An empty grid or no current row opens no menu.
    if (!dbgFiles->currentText(store::idColumn))
        return;
    // exec blocks until the menu closes; the chosen command then runs from its action's triggered
    // signal.
    PopupMenu1->exec(globalPosition);
}

void TfBrowse::miOpenClick() {
    if (const auto path = dbgFiles->currentText(store::pathColumn))
        platform::openWithDesktop(*path);
}

void TfBrowse::miExportClick() {
    const auto path = dbgFiles->currentText(store::pathColumn);
    if (!path)
        return;
    // The stored copy is checked first, so that a missing one is told before a place is asked.
    platform::checkCopySource(*path);
    // The save dialog starts in the home folder with the stored copy's file name; an empty answer
    // means Cancel.
    const QString target =
        QFileDialog::getSaveFileName(this, {}, QDir::home().filePath(QFileInfo(*path).fileName()));
    if (target.isEmpty())
        return;
    // As filing does: a large file's progress shows, and Cancel leaves no target behind.
    widgets::CopyProgressDialog progress(this,
                                         "Exporting \"" + QFileInfo(target).fileName() + "\"");
    // The dialog has already asked about an existing target, so it is replaced.
    platform::copyFileSafely(*path, target, progress.progress(), platform::ExistingTarget::Replace);
}

// Moves data_.tDocuments to the grid's current document by ID; false when no row is current or the
// document's row is gone. Move, Edit and Delete then read the table's current row.
bool TfBrowse::locateCurrentDocument() {
    const auto id = dbgFiles->currentText(store::idColumn);
    if (!id)
        return false;
    return store::locateRow(data_.tDocuments, store::idColumn, *id);
}

// A document deleted meanwhile is simply gone from the refreshed view.
void TfBrowse::miMoveClick() {
    if (!locateCurrentDocument()) {
        showItems(currentFolder_);
        return;
    }
    // The signal carries no ID; the documents table's current row, just located, marks the
    // document.
    emit moveRequested();
}

void TfBrowse::miEditClick() {
    if (!locateCurrentDocument()) {
        showItems(currentFolder_);
        return;
    }
    // Edit passes on the ID read from the located row.
    emit editRequested(data_.tDocuments.FieldByName(store::idColumn).AsInteger());
}

void TfBrowse::Delete1Click() {
    if (locateCurrentDocument()) {
        db::TDbTable& documents = data_.tDocuments;
        const QString text = "Are you sure you wish to remove file \"" +
                             documents.FieldByName(store::documentNameColumn).AsString() +
                             "\"?  This operation is not reversible.";
        if (widgets::confirm(
                "Confirm", text,
                {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes}))
            store::deleteDocument(documents, documents.FieldByName(store::idColumn).AsInteger());
    }
    // The view is refreshed whether or not anything was deleted, so a document removed elsewhere
    // also disappears.
    showItems(currentFolder_);
}

void TfBrowse::cbPreviewClick() {
    // The choice is applied to the pane and stored for makeControls to read back next time.
    previews_->setPaneShown(cbPreview->isChecked());
    platform::rememberChoice(previewShownChoice, cbPreview->isChecked());
}

void TfBrowse::showPreview(const QString& path, const QImage& picture) {
    // These four forward preview answers to the pane, calling needControls first as showItems
    // does, since previews_ is created in makeControls.
    needControls();
    previews_->showPreview(path, picture);
}

void TfBrowse::showPreviewUnavailable(const QString& path, const QString& reason) {
    needControls();
    previews_->showPreviewUnavailable(path, reason);
}

void TfBrowse::showPage(const QString& path, int page, int pageCount, const QImage& image) {
    needControls();
    previews_->showPage(path, page, pageCount, image);
}

void TfBrowse::showPageUnavailable(const QString& path, int page, const QString& reason) {
    needControls();
    previews_->showPageUnavailable(path, page, reason);
}

} // namespace quillox::retrieval
