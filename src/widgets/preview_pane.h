#pragma once

#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QLabel;

namespace quillox::widgets {

// A framed look at one file: its picture scaled to fit, keeping its proportions and drawn for
// the screen's pixels. The file's kind's icon shows from the moment the file is named until its
// picture comes, and stays, with a line saying why, when it cannot be previewed. Pictures come
// later and in any order: only those for the file now named are shown.
class PreviewPane : public QFrame {
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent = nullptr);

    // Names the file to show and shows its kind's icon; an empty path shows nothing.
    void expect(const QString& path);
    QString path() const { return path_; }
    void showPicture(const QString& path, const QImage& picture);
    void showUnavailable(const QString& path, const QString& reason);

    // The longest side, in the screen's pixels, of a picture that fills the pane.
    int longestSide() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the picture or icon goes: the frame's inside above the line of text.
    QRect pictureArea() const;

    QString path_;
    QIcon icon_;
    QImage picture_;
    QPixmap scaled_;
    QLabel* reason_;
};

} // namespace quillox::widgets
