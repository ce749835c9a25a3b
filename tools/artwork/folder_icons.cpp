/*
 * Draws two kinds of 100 x 100 folder pictures on transparent canvases: a white disc with a soft
 * shadow and a thin rim, on which the caller's symbol painter then draws in the hue, and a blank
 * page with a folded top-right corner. Both use one shadow style and paint in design coordinates
 * while the canvas carries the density.
 */
#include "folder_icons.h"

#include "drawing_kit.h"
#include "soft_shadow.h"

#include <QPainter>

namespace quillox::artwork {
namespace {

constexpr int iconSize = 100;
constexpr ShadowStyle iconShadow{1.5, 5, 0.30};

} // namespace

QImage folderIcon(SymbolPainter symbol, const Hue& hue, int density) {
    QImage icon = transparentCanvas(iconSize, iconSize, density);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(50, 50);
    const QPainterPath disc = circlePath(centre, 44);
    paintSoftShadow(painter, disc, iconShadow);
    painter.fillPath(disc, paper());
    painter.setPen(QPen(rim(), 1));
    painter.drawEllipse(centre, 43.5, 43.5);
    symbol(painter, hue);
    return icon;
}

QImage blankSheet(int density) {
    QImage sheet = transparentCanvas(iconSize, iconSize, density);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page spans x 25 to 75 and y 12 to 87; fold is the side of the cut top-right corner and
    // corner the size of the quadratic rounding of the other three corners.
    constexpr qreal left = 25, top = 12, right = 75, bottom = 87, fold = 15, corner = 3;
    QPainterPath page;
    page.moveTo(left + corner, top);
    page.lineTo(right - fold, top);
    page.lineTo(right, top + fold);
    page.lineTo(right, bottom - corner);
    page.quadTo(right, bottom, right - corner, bottom);
    page.lineTo(left + corner, bottom);
    page.quadTo(left, bottom, left, bottom - corner);
    page.lineTo(left, top + corner);
    page.quadTo(left, top, left + corner, top);
    paintSoftShadow(painter, page, iconShadow);
    painter.setPen(roundPen(rim().darker(112), 1.5));
    painter.setBrush(paper());
    painter.drawPath(page);

    QPainterPath flap;
    flap.moveTo(right - fold, top);
    flap.lineTo(right - fold, top + fold - corner);
    flap.quadTo(right - fold, top + fold, right - fold + corner, top + fold);
    flap.lineTo(right, top + fold);
    flap.closeSubpath();
    painter.setBrush(QColor(0xE8ECF2));
    painter.drawPath(flap);
    return sheet;
}

} // namespace quillox::artwork
