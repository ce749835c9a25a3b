#pragma once

#include "store/table_names.h"
#include "widgets/designed_window.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenu;
class QSplitter;
class QAction;

namespace quillox::store {
class TdmData;
}
namespace quillox::widgets {
class DatasetGrid;
class GridPreview;
class PictureButton;
class TCaptionedImage;
class TileFlowPanel;
} // namespace quillox::widgets

namespace quillox::retrieval {

// The browse window: the folders of one level as tiles and the documents of the folder being
// viewed in a grid, with the commands on both.
class TfBrowse : public widgets::DesignedWindow<QWidget> {
    Q_OBJECT

public:
    TfBrowse(QWidget* owner, store::TdmData& data);
    ~TfBrowse() override;

    // Rebuilds the whole view for the folder of that name, "-" for the top level.
    void showItems(const QString& parentDir);
    // Shows the folder of that name with the document of that ID the grid's current row, and
    // the keyboard in the grid; for pointing the user at one filed document.
    void showDocument(const QString& folder, int documentId);

    void FormShow() override;
    void FolderTileClick(widgets::TCaptionedImage& sender);
    void iUpButtonClick();
    void iBackButtonClick();
    void iSearchButtonClick();
    void iAddButtonClick();
    void iDeleteButtonClick();
    void dbgFilesDblClick(QPoint globalPosition);
    void miOpenClick();
    void miExportClick();
    void miMoveClick();
    void miEditClick();
    void Delete1Click();
    void cbPreviewClick();

    // The current document's picture, or why there is none, for the preview pane; for another
    // document than the current one it is ignored.
    void showPreview(const QString& path, const QImage& picture);
    void showPreviewUnavailable(const QString& path, const QString& reason);
    // A page for the large preview window, which Space on a document opens.
    void showPage(const QString& path, int page, int pageCount, const QImage& image);
    void showPageUnavailable(const QString& path, int page, const QString& reason);

    QString currentFolder() const { return currentFolder_; }
    bool topLevel() const { return topLevel_; }

signals:
    // Back to the main window.
    void backRequested();
    void searchRequested();
    // A new folder to be made; the level being viewed is shown again once the dialog closes.
    void newFolderRequested();
    // The grid's document, now the documents table's current row, to be moved.
    void moveRequested();
    // The grid's document to be edited.
    void editRequested(int documentId);
    // A picture of the current document's stored copy for the preview pane, its longest side
    // in the screen's pixels.
    void previewWanted(const QString& storedPath, int longestSide);
    // A page of the stored copy shown in the large preview window, counted from 0.
    void pageWanted(const QString& storedPath, int page, int longestSide);

protected:
    void makeControls() override;
    void FormClose() override { iBackButtonClick(); }

private:
    store::TdmData& data_;
    QWidget* Panel3 = nullptr;
    QLabel* Label2 = nullptr;
    widgets::TileFlowPanel* FlowPanel1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label1 = nullptr;
    widgets::DatasetGrid* dbgFiles = nullptr;
    QWidget* Panel1 = nullptr;
    widgets::PictureButton* iSearchButton = nullptr;
    widgets::PictureButton* iAddButton = nullptr;
    widgets::PictureButton* iDeleteButton = nullptr;
    widgets::PictureButton* iUpButton = nullptr;
    widgets::PictureButton* iBackButton = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* miOpen = nullptr;
    QAction* miExport = nullptr;
    QAction* miMove = nullptr;
    QAction* miEdit = nullptr;
    QAction* Delete1 = nullptr;
    QSplitter* splitPreview = nullptr;
    QCheckBox* cbPreview = nullptr;
    widgets::GridPreview* previews_ = nullptr;

    // Makes the grid's document the current row of the documents table; false when no row
    // holds it any more.
    bool locateCurrentDocument();

    QString currentFolder_{store::topLevelMarker};
    bool topLevel_ = true;
    // Whether the folder being viewed has a row, and that row's parent.
    bool currentFolderHasRow_ = false;
    QString currentParent_;
};

} // namespace quillox::retrieval
