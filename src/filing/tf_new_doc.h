#pragma once

#include "widgets/designed_window.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillox::platform {
class FileDigestReading;
}
namespace quillox::store {
class TdmData;
}
namespace quillox::widgets {
class FolderTreeView;
class PictureButton;
class PreviewPane;
} // namespace quillox::widgets

namespace quillox::filing {

// The new document window: the user names, describes, dates and tags a dropped or scanned
// file, picks its folder, and files it into the store.
class TfNewDoc : public widgets::DesignedWindow<QWidget> {
    Q_OBJECT

public:
    explicit TfNewDoc(QWidget* owner);
    ~TfNewDoc() override;

    // The data module the window files into; given once it exists, before the window shows.
    void SetData(store::TdmData& data) { data_ = &data; }

    // Empties the window and takes the file to file; a locked path (a scanned page) cannot be
    // changed by the user. The file's SHA-256 is read meanwhile, so that OK can tell whether the
    // same bytes are filed already.
    void startFiling(const QString& path, bool pathLocked);
    // Whether the window is visible with another file than this one half described, which a
    // new file must not replace.
    bool isFilingAnotherFile(const QString& path) const;
    // Which of the files handed over together the window holds, counted from 1, of how many;
    // shown as "2 of 5" beside the pictures while there are several.
    void SetBatchPosition(int position, int total);
    // Reads the folder tree again, after a folder was made.
    virtual void reloadFolderTree();
    // The picture of the file being filed, or why there is none; for another file than the
    // one the window holds now it is ignored.
    void showPreview(const QString& path, const QImage& picture);
    void showPreviewUnavailable(const QString& path, const QString& reason);

    // Empties the path, name, tag-words and description fields, and chooses no folder.
    void Clear();
    // Enables the OK picture exactly when a path, a name and a folder are given; while it is
    // disabled, its hint says what is missing.
    void Check();
    virtual void CreateNewDocument();
    virtual void bCancelClick();
    void FormShow() override;
    void FormActivate();
    void bNewFolderClick();

signals:
    // The document was filed, or the filing was cancelled: the window is done with it.
    void filingEnded();
    // A document was filed into the folder of that name.
    void documentFiled(const QString& folder);
    // Cancelling a file of several, the user chose to file none of those after it either.
    void restSkipped();
    // Told that the file's bytes are filed already, the user asked to see that document, in the
    // folder of that name; the file stays in the window, unfiled.
    void filedDocumentShowRequested(const QString& folder, int documentId);
    void newFolderRequested();
    // A picture of the file being filed (its first page) for the pane beside the fields, its
    // longest side in the screen's pixels.
    void previewWanted(const QString& path, int longestSide);

protected:
    // The edit window shares the layout without the preview beside it.
    TfNewDoc(QWidget* owner, bool withPreview);

    void makeControls() override;
    void FormClose() override;
    bool canConfirm() const override;
    void confirm() override;
    bool canCancel() const override { return true; }
    void cancel() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The edit window fills and reads the same controls.
    store::TdmData* data_ = nullptr;
    widgets::PictureButton* iBackground = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* eDocumentName = nullptr;
    QLineEdit* eDescription = nullptr;
    QDateTimeEdit* dtpDate = nullptr;
    QLineEdit* eTagWords = nullptr;
    widgets::FolderTreeView* TreeView1 = nullptr;
    QLineEdit* ePath = nullptr;
    QPushButton* bNewFolder = nullptr;
    widgets::PictureButton* iOkButton = nullptr;
    widgets::PictureButton* iCancelButton = nullptr;
    QLabel* lBatchPosition = nullptr;
    widgets::PreviewPane* pPreview = nullptr;
    const bool withPreview_;
    int batchPosition_ = 0;
    int batchTotal_ = 0;

private:
    std::optional<std::string> heldFileSha256();
    bool mayFileSameBytes(const std::string& sha256);

    std::unique_ptr<platform::FileDigestReading> digestReading_;
    bool filingUnderWay_ = false;
};

} // namespace quillox::filing
