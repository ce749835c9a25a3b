#pragma once

#include "widgets/designed_window.h"

#include <QImage>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QAction;
class QSplitter;

namespace quillox::store {
class TdmData;
}
namespace quillox::widgets {
class DatasetGrid;
class GridPreview;
class PictureButton;
} // namespace quillox::widgets

namespace quillox::retrieval {

// The search window: finds documents by tag words and a date range, and folders by name; a
// double-click on a result shows its folder in the browse window.
class TfSearch : public widgets::DesignedWindow<QWidget> {
    Q_OBJECT

public:
    TfSearch(QWidget* owner, store::TdmData& data);

    void FormShow() override;
    void iSearchButtonClick();
    void dbgFilesDblClick();
    void dbgFoldersDblClick();
    void iCloseButtonClick();
    void miEditClick();
    // Runs the documents' search again, so that the results show what the rows hold now.
    void showResultsAgain();
    void cbPreviewClick();

    // The current document's picture, or why there is none, for the preview pane; for another
    // document than the current one it is ignored.
    void showPreview(const QString& path, const QImage& picture);
    void showPreviewUnavailable(const QString& path, const QString& reason);
    // A page for the large preview window, which Space on a document found opens.
    void showPage(const QString& path, int page, int pageCount, const QImage& image);
    void showPageUnavailable(const QString& path, int page, const QString& reason);

signals:
    // The search is closed: back to browsing.
    void closed();
    // A found folder, or a found document's folder, to be browsed.
    void browseFolderRequested(const QString& folder);
    // The document of the current result to be edited.
    void editRequested(int documentId);
    // A picture of the current document's stored copy for the preview pane, its longest side
    // in the screen's pixels.
    void previewWanted(const QString& storedPath, int longestSide);
    // A page of the stored copy shown in the large preview window, counted from 0.
    void pageWanted(const QString& storedPath, int page, int longestSide);

protected:
    void makeControls() override;
    void FormClose() override { iCloseButtonClick(); }
    // Return in the search controls runs the search, so that the keyboard alone can search; on
    // a result it does not.
    bool canConfirm() const override;
    void confirm() override { iSearchButtonClick(); }
    bool canCancel() const override { return true; }
    void cancel() override { iCloseButtonClick(); }

private:
    // The designed width, and more by the preview's while it is shown.
    void fitWidthToPreview();

    store::TdmData& data_;
    QWidget* Panel1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* cbSearchTerm = nullptr;
    QLabel* Label1 = nullptr;
    QDateEdit* dtpFrom = nullptr;
    QLabel* Label2 = nullptr;
    QDateEdit* dtpTo = nullptr;
    widgets::PictureButton* iSearchButton = nullptr;
    widgets::PictureButton* iCloseButton = nullptr;
    QSplitter* Splitter1 = nullptr;
    widgets::DatasetGrid* dbgFolders = nullptr;
    widgets::DatasetGrid* dbgFiles = nullptr;
    QMenu* PopupMenu1 = nullptr; // on a document found
    QAction* miEdit = nullptr;
    QSplitter* splitPreview = nullptr;
    QCheckBox* cbPreview = nullptr;
    widgets::GridPreview* previews_ = nullptr;
    bool gridsLoaded_ = false;
};

} // namespace quillox::retrieval
