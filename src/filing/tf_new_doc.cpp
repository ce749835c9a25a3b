#include "filing/tf_new_doc.h"

#include "filing/missing_input.h"
#include "platform/file_copy.h"
#include "platform/file_digest_reading.h"
#include "platform/handler_guard.h"
#include "store/documents_with_bytes.h"
#include "store/file_document.h"
#include "store/set_folder_parent.h"
#include "store/table_columns.h"
#include "store/table_names.h"
#include "store/tdm_data.h"
#include "widgets/artwork.h"
#include "widgets/copy_progress_dialog.h"
#include "widgets/folder_node_drop.h"
#include "widgets/folder_tree_loading.h"
#include "widgets/folder_tree_view.h"
#include "widgets/message_box.h"
#include "widgets/picture_button.h"
#include "widgets/preview_pane.h"
#include "widgets/stored_width_limit.h"
#include "widgets/window_design.h"

#include <QDateTimeEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

namespace quillox::filing {
namespace {

QLabel* label(QWidget* parent, const QString& text, QRect geometry) {
    auto* result = new QLabel(text, parent);
    result->setGeometry(geometry);
    return result;
}

QLineEdit* edit(QWidget* parent, QRect geometry) {
    auto* result = new QLineEdit(parent);
    result->setGeometry(geometry);
    return result;
}

constexpr QSize designSize{344, 462};
// The preview stands right of the designed controls, as tall as they are.
constexpr int previewMargin = 8;
constexpr int previewWidth = 240;

} // namespace

TfNewDoc::TfNewDoc(QWidget* owner) : TfNewDoc(owner, true) {}

TfNewDoc::TfNewDoc(QWidget* owner, bool withPreview)
    : DesignedWindow(owner, Qt::Window), withPreview_(withPreview) {
    widgets::applyWindowDesign(*this, "Quillox - Import your documents here!", designSize,
                               widgets::Border::Fixed);
    setFont(widgets::designFont("Calibri", 13));
}

TfNewDoc::~TfNewDoc() = default;

void TfNewDoc::makeControls() {
    iBackground = new widgets::PictureButton(this);
    iBackground->setGeometry(QRect(QPoint(), designSize));
    iBackground->SetPicture(artwork::background);
    // The window grows to the side for the preview, keeping the designed controls' places.
    if (withPreview_) {
        setFixedSize(designSize + QSize(previewWidth + 2 * previewMargin, 0));
        pPreview = new widgets::PreviewPane(this);
        pPreview->setObjectName("pPreview");
        pPreview->setGeometry(designSize.width() + previewMargin, previewMargin, previewWidth,
                              designSize.height() - 2 * previewMargin);
    }

    Label2 = label(this, "Document Name", {15, 6, 89, 15});
    Label6 = label(this, "Description", {15, 33, 63, 15});
    Label3 = label(this, "Folder", {15, 65, 35, 15});
    Label4 = label(this, "Date", {15, 327, 25, 15});
    Label5 = label(this, "Tag Words", {15, 355, 57, 15});

    ePath = edit(this, {105, 5, 231, 23});
    ePath->setReadOnly(true);
    ePath->hide();
    eDocumentName = edit(this, {105, 7, 231, 23});
    eDescription = edit(this, {105, 35, 231, 23});
    dtpDate = new QDateTimeEdit(this);
    dtpDate->setGeometry(100, 324, 186, 23);
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    eTagWords = edit(this, {100, 350, 231, 23});
    // Each field takes no more than its column keeps, so that the row holds what the user sees
    // and a search for it finds it; upper-casing the tag words keeps their bytes' count.
    const std::vector<store::ColumnDefinition>& columns = store::documentsColumns();
    widgets::limitToStoredWidth(*eDocumentName,
                                store::columnWidth(columns, store::documentNameColumn));
    widgets::limitToStoredWidth(*eDescription,
                                store::columnWidth(columns, store::descriptionColumn));
    widgets::limitToStoredWidth(*eTagWords, store::columnWidth(columns, store::tagWordsColumn));
    Label2->setBuddy(eDocumentName);
    Label6->setBuddy(eDescription);
    Label4->setBuddy(dtpDate);
    Label5->setBuddy(eTagWords);

    TreeView1 = new widgets::FolderTreeView(this);
    TreeView1->setGeometry(15, 80, 321, 241);
    Label3->setBuddy(TreeView1);
    TreeView1->OnDragDrop = [this](const QPoint& point) {
        widgets::dropFolderNode(*TreeView1, point);
    };
    connect(TreeView1, &widgets::FolderTreeView::folderMoveRequested, this,
            [this](const QString& folder, const QString& parent) {
                platform::runHandler(
                    [&] { store::setFolderParent(data_->tFolders, folder, parent); });
            });

    bNewFolder = new QPushButton("Create folder", this);
    bNewFolder->setGeometry(105, 65, 86, 15);
    connect(bNewFolder, &QPushButton::clicked, this,
            platform::guarded([this] { bNewFolderClick(); }));

    iOkButton = widgets::clickablePicture(this, {10, 375, 81, 81}, artwork::okButton,
                                          widgets::PictureScaling::Stretch, "Confirm input");
    connect(iOkButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { CreateNewDocument(); }));

    iCancelButton = widgets::clickablePicture(this, {255, 375, 81, 81}, artwork::cancelButton,
                                              widgets::PictureScaling::Stretch, "Cancel");
    connect(iCancelButton, &widgets::PictureButton::clicked, this,
            platform::guarded([this] { bCancelClick(); }));

    // Between the two pictures, where it is seen before either is clicked.
    lBatchPosition = label(this, {}, {96, 405, 154, 20});
    lBatchPosition->setAlignment(Qt::AlignCenter);
    lBatchPosition->hide();

    for (QLineEdit* field : {eDocumentName, eDescription, eTagWords})
        connect(field, &QLineEdit::textChanged, this, platform::guarded([this] { Check(); }));
    connect(dtpDate, &QDateTimeEdit::dateTimeChanged, this, platform::guarded([this] { Check(); }));
    connect(TreeView1, &QTreeWidget::itemSelectionChanged, this,
            platform::guarded([this] { Check(); }));

    setTabOrder(eDocumentName, eDescription);
    setTabOrder(eDescription, dtpDate);
    setTabOrder(dtpDate, eTagWords);
    setTabOrder(eTagWords, TreeView1);
    setTabOrder(TreeView1, bNewFolder);

    widgets::nameControls({{iBackground, "iBackground"},
                           {Label2, "Label2"},
                           {Label6, "Label6"},
                           {Label3, "Label3"},
                           {Label4, "Label4"},
                           {Label5, "Label5"},
                           {eDocumentName, "eDocumentName"},
                           {eDescription, "eDescription"},
                           {dtpDate, "dtpDate"},
                           {eTagWords, "eTagWords"},
                           {TreeView1, "TreeView1"},
                           {ePath, "ePath"},
                           {bNewFolder, "bNewFolder"},
                           {iOkButton, "iOkButton"},
                           {iCancelButton, "iCancelButton"},
                           {lBatchPosition, "lBatchPosition"}});
}

void TfNewDoc::Clear() {
    needControls();
    if (pPreview)
        pPreview->expect({});
    ePath->clear();
    ePath->setEnabled(true);
    eDocumentName->clear();
    eTagWords->clear();
    eDescription->clear();
    TreeView1->clearSelection();
    TreeView1->setCurrentItem(nullptr);
    digestReading_.reset();
}

void TfNewDoc::Check() {
    needControls();
    iOkButton->setMissing(missingForDocument(!ePath->text().isEmpty(),
                                             !eDocumentName->text().isEmpty(),
                                             !TreeView1->selectedItems().isEmpty()));
}

void TfNewDoc::CreateNewDocument() {
    needControls();
    const QList<QTreeWidgetItem*> selected = TreeView1->selectedItems();
    // The progress dialogs serve the window's events, an OK among them, until they show.
    if (selected.isEmpty() || filingUnderWay_)
        return;
    const QScopedValueRollback underWay(filingUnderWay_, true);
    const store::FilingInput input{ePath->text(),        eDocumentName->text(),
                                   eDescription->text(), eTagWords->text(),
                                   dtpDate->dateTime(),  selected.front()->text(0)};
    // Refused before the question, which would otherwise be asked only to be refused.
    data_->dbMain.RequireWritable();
    platform::checkCopySource(input.sourcePath);
    const std::optional<std::string> sha256 = heldFileSha256();
    if (!sha256 || !mayFileSameBytes(*sha256))
        return;
    // A large file takes a while: its progress shows, and Cancel files nothing.
    widgets::CopyProgressDialog progress(
        this, "Copying \"" + QFileInfo(input.sourcePath).fileName() + "\" into the store");
    const bool filed = store::fileDocument(*data_, input, progress.progress());
    if (!filed)
        return;
    emit documentFiled(input.folder);
    Clear();
    emit filingEnded();
}

// The SHA-256 of the file the window holds, read to its end first: the read's progress shows
// when it takes a while, and its Cancel gives none. A file changed since it was read is read
// again, so that the question is about the bytes that would be filed.
std::optional<std::string> TfNewDoc::heldFileSha256() {
    using namespace std::chrono_literals;
    const QString path = ePath->text();
    for (int reading = 0;; ++reading) {
        if (!digestReading_ || digestReading_->path() != path)
            digestReading_ = std::make_unique<platform::FileDigestReading>(path);
        if (!digestReading_->waitFor(0ms)) {
            widgets::CopyProgressDialog progress(this,
                                                 "Reading \"" + QFileInfo(path).fileName() + "\"");
            const platform::CopyProgress advance = progress.progress();
            while (!digestReading_->waitFor(50ms)) {
                if (!advance(digestReading_->bytesRead(), digestReading_->size()))
                    return std::nullopt;
            }
        }
        const platform::FileDigest digest = digestReading_->digest();
        if (reading > 0 || platform::stillAsDigested(path, digest))
            return digest.sha256;
        digestReading_.reset();
    }
}

// Whether the file is to be filed as far as its bytes go: yes when no filed document holds
// them, else the user's answer. The latest of the documents that hold them is named.
bool TfNewDoc::mayFileSameBytes(const std::string& sha256) {
    const std::vector<store::DocumentWithBytes> filed = store::documentsWithBytes(*data_, sha256);
    if (filed.empty())
        return true;
    const store::DocumentWithBytes& latest = filed.front();
    const QString question =
        QString("This file is already filed as \"%1\" in \"%2\" (filed on %3). File it again?")
            .arg(latest.name, latest.folderPath,
                 QLocale().toString(latest.filedOn, QLocale::ShortFormat));
    enum Answer { FileAgain, ShowIt, Cancel };
    switch (widgets::askChoice(question, {"File again", "Show it", "Cancel"}, this)) {
    case FileAgain:
        return true;
    case ShowIt:
        emit filedDocumentShowRequested(latest.folder, latest.documentId);
        return false;
    default:
        return false;
    }
}

void TfNewDoc::bCancelClick() {
    const int following = batchTotal_ - batchPosition_;
    if (following > 0 &&
        widgets::askYesNo(following == 1
                              ? QString("Skip the file after this one too?")
                              : QString("Skip the %1 files after this one too?").arg(following),
                          this))
        emit restSkipped();
    emit filingEnded();
}

// The window opens over its owner, the main window.
// The tree is read at every showing, not only on activation, which a window manager may not
// give the window. What the user types first is the document's name, wherever the focus was
// left at the last showing.
void TfNewDoc::FormShow() {
    if (const QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() - rect().center());
    reloadFolderTree();
    dtpDate->setDateTime(QDateTime::currentDateTime());
    eDocumentName->setFocus();
}

void TfNewDoc::FormActivate() {
    reloadFolderTree();
}

void TfNewDoc::reloadFolderTree() {
    needControls();
    widgets::loadFolderTree(*TreeView1, data_->tFolders);
    Check();
}

void TfNewDoc::bNewFolderClick() {
    emit newFolderRequested();
}

void TfNewDoc::startFiling(const QString& path, bool pathLocked) {
    needControls();
    Clear();
    ePath->setText(path);
    ePath->setEnabled(!pathLocked);
    digestReading_ = std::make_unique<platform::FileDigestReading>(path);
    SetBatchPosition(0, 0);
    if (pPreview) {
        pPreview->expect(path);
        emit previewWanted(path, pPreview->longestSide());
    }
    // The window may stay up for the next of several files, so showing it does not do this.
    eDocumentName->setFocus();
}

void TfNewDoc::SetBatchPosition(int position, int total) {
    needControls();
    batchPosition_ = position;
    batchTotal_ = total;
    lBatchPosition->setText(QString("%1 of %2").arg(position).arg(total));
    lBatchPosition->setVisible(total > 1);
}

bool TfNewDoc::isFilingAnotherFile(const QString& path) const {
    return isVisible() && !ePath->text().isEmpty() && ePath->text() != path;
}

void TfNewDoc::FormClose() {
    bCancelClick();
}

// Return files the document when OK is enabled; Escape cancels.
bool TfNewDoc::canConfirm() const {
    return iOkButton->isEnabled();
}

void TfNewDoc::confirm() {
    CreateNewDocument();
}

void TfNewDoc::cancel() {
    bCancelClick();
}

void TfNewDoc::showPreview(const QString& path, const QImage& picture) {
    needControls();
    if (pPreview)
        pPreview->showPicture(path, picture);
}

void TfNewDoc::showPreviewUnavailable(const QString& path, const QString& reason) {
    needControls();
    if (pPreview)
        pPreview->showUnavailable(path, reason);
}

// A screen too narrow for the whole window narrows the preview, never the designed controls.
void TfNewDoc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!pPreview)
        return;
    const int room = width() - designSize.width() - 2 * previewMargin;
    pPreview->resize(std::max(room, 0), pPreview->height());
    pPreview->setVisible(room >= pPreview->minimumSizeHint().width());
}

void TfNewDoc::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        platform::runHandler([this] { FormActivate(); });
}

} // namespace quillox::filing
