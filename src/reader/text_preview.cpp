/*
 * Draws the start of a text in a monospace font on a white portrait page: for wanted 600, a page
 * 600 high and 424 wide, with 10-pixel type.
 */
#include "reader/text_preview.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace quillox::reader {

namespace {

// A page of a portrait sheet (1 : √2) holds this many lines.
constexpr int linesOnPage = 60;

} // namespace

RenderedPage textPreview(const QByteArray& head, int wanted) {
    const int height = wanted;
    const int width = std::max(1, qRound(wanted / 1.41421356));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("monospace");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(std::max(1, height / linesOnPage));
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int margin = width / 20;
    int baseline = margin + metrics.ascent();
    const QStringList lines = QString::fromUtf8(head).split('\n');
    // Drawing stops at the first line whose top falls below the page, so a long head costs no more
    // than a page.
    for (qsizetype at = 0; at < lines.size() && baseline - metrics.ascent() < height; ++at) {
        QString line = lines[at];
        // Tabs become four spaces and carriage returns are dropped, so Windows line endings leave
        // no mark.
        line.replace('\t', "    ").remove('\r');
        painter.drawText(margin, baseline, line);
        baseline += metrics.lineSpacing();
    }
    painter.end();
    return {image, 1};
}

} // namespace quillox::reader
