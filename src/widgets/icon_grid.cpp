/*
 * Builds a grid of captionless icons on QListWidget. The constructor fixes icon mode, a static
 * wrapping left-to-right layout and a fixed cell size. It also installs a delegate that paints
 * only the icon and a selection highlight. Icons are appended as items without text, and the
 * selection is read and set by row index.
 */
#include "widgets/icon_grid.h"

#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace quillox::widgets {
namespace {

// Draws an icon centred in its cell, with a rounded highlight behind it when selected; the
// cells have no captions, so no text area is drawn.
class IconCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Inset by 2 pixels so the 2-pixel highlight pen stays inside the cell and neighbouring
        // highlights don't touch.
        const QRect cell = option.rect.adjusted(2, 2, -2, -2);
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QPen(option.palette.highlight().color(), 2));
            QColor fill = option.palette.highlight().color();
            // Alpha 60 of 255 only tints the cell, so the icon stays readable over it.
            fill.setAlpha(60);
            painter->setBrush(fill);
            painter->drawRoundedRect(cell, 10, 10);
        }
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        // The icon is drawn at the view's icon size, centred in the inset cell whatever the cell's
        // size.
        const QSize size = option.decorationSize;
        QRect target(QPoint(0, 0), size);
        target.moveCenter(cell.center());
        icon.paint(painter, target);
        painter->restore();
    }

    // Only the icon's size, as no text is laid out.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return option.decorationSize;
    }
};

} // namespace

IconGrid::IconGrid(QSize iconSize, QSize cellSize, QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    // Adjust lays the icons out again on each resize, so the wrapping follows the view's width.
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setIconSize(iconSize);
    setGridSize(cellSize);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
    // The delegate is a child of the grid and goes with it.
    setItemDelegate(new IconCellDelegate(this));
}

void IconGrid::addIcon(const QImage& image) {
    new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString(), this);
}

int IconGrid::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // With single selection there is at most one selected item, and its row is its index.
    return selected.isEmpty() ? -1 : row(selected.front());
}

void IconGrid::SetSelectedIndex(int index) {
    clearSelection();
    // item() gives null for an index out of range, so -1 leaves nothing selected.
    if (QListWidgetItem* target = item(index)) {
        target->setSelected(true);
        setCurrentItem(target);
    }
}

} // namespace quillox::widgets
