/*
 * Generates the benchmark's documents with Qt's painter: text PDFs, scanned-looking PDFs and a BMP
 * built from a noisy rendered A4 page, and a folder of small PDFs, JPEGs and text notes.
 * writeLines draws lines of words into a rectangle; scannedPage adds a gradient block and a grain
 * of one step per byte on top. Every seed comes from a page or document number, so repeated runs
 * write the same content while pages still differ. Each writer throws std::runtime_error when its
 * file cannot be written.
 */
#include "preview_documents.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

namespace {

// A4 is 210 × 297 mm; at 300 dpi that is 210 / 25.4 × 300 ≈ 2480 by 297 / 25.4 × 300 ≈ 3508
// pixels.
constexpr QSize a4At300Dpi(2480, 3508);

void writeLines(QPainter& painter, const QRect& area, int lineHeight, int seed) {
    // A line is drawn only while all of it fits above the area's bottom: for top 250, height 3000
    // (bottom 3249) and step 60, y runs 250, 310, … 3130, so 49 lines.
    for (int y = area.top(); y + lineHeight <= area.bottom(); y += lineHeight) {
        // Between 8 and 13 words a line, changing from line to line and with the seed.
        const int words = 8 + (y / lineHeight + seed) % 6;
        QString line;
        for (int word = 0; word < words; ++word)
            line += QStringLiteral("account%1 ").arg((seed * 31 + y + word * 7) % 997);
        painter.drawText(area.left(), y, line);
    }
}

// A page as a scanner sees it: paper with grain, lines of type and a photograph.
QImage scannedPage(int seed) {
    QImage page(a4At300Dpi, QImage::Format_RGB888);
    page.fill(QColor(246, 244, 238));
    QPainter painter(&page);
    QFont font("Serif");
    font.setPixelSize(42);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 35));
    writeLines(painter, QRect(250, 300, 1980, 1800), 62, seed);
    QLinearGradient photo(250, 2200, 2230, 3200);
    photo.setColorAt(0, QColor(40, 90, 150));
    photo.setColorAt(1, QColor(210, 170, 70));
    painter.fillRect(250, 2200, 1980, 1000, photo);
    painter.end();
    // Seeded with the page number, so the grain is the same on every run.
    QRandomGenerator grain(static_cast<quint32>(seed));
    for (int y = 0; y < page.height(); ++y) {
        uchar* pixel = page.scanLine(y);
        // Format_RGB888 has three bytes a pixel, so each row has width × 3 bytes of colour; only
        // those bytes are changed.
        for (int x = 0; x < page.width() * 3; ++x)
            pixel[x] = static_cast<uchar>(std::clamp(pixel[x] + grain.bounded(-1, 2), 0, 255));
    }
    return page;
}

void saveOrThrow(const QImage& image, const QString& path, const char* format) {
    if (!image.save(path, format))
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

void writeTextPdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font("Sans");
    font.setPointSize(11);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        // The writer starts with one page, so a new page is begun only before the second and later
        // pages; otherwise the first page would be blank.
        if (page > 0)
            writer.newPage();
        writeLines(painter, QRect(200, 250, 2000, 3000), 60, page);
    }
    // end() reports whether the painting, and so the PDF, was written.
    if (!painter.end())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeScannedPdf(const QString& path, int pages) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        // At 300 dpi the page-sized rectangle holds the image pixel for pixel.
        painter.drawImage(QRect(QPoint(0, 0), a4At300Dpi), scannedPage(page));
    }
    if (!painter.end())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void writeBmpScan(const QString& path) {
    saveOrThrow(scannedPage(1), path, "BMP");
}

void writeSmallDocuments(const QString& folder, int count) {
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1/document %2").arg(folder).arg(i);
        // Kinds rotate by i % 3: 0 a PDF, 1 a JPEG, 2 a note; 1,000 documents give 334 PDFs, 333
        // JPEGs and 333 notes.
        switch (i % 3) {
        case 0:
            writeTextPdf(name + ".pdf", 1);
            break;
        case 1: {
            QImage photo(1200, 900, QImage::Format_RGB32);
            QPainter painter(&photo);
            QLinearGradient light(0, 0, 1200, 900);
            // Hues taken from i make the gradient of every photograph different.
            light.setColorAt(0, QColor::fromHsv(i % 360, 120, 220));
            light.setColorAt(1, QColor::fromHsv((i * 7) % 360, 200, 90));
            painter.fillRect(photo.rect(), light);
            painter.end();
            saveOrThrow(photo, name + ".jpg", "JPEG");
            break;
        }
        default: {
            QFile note(name + ".txt");
            // write returns -1 on failure; the file is closed when QFile goes out of scope.
            if (!note.open(QIODevice::WriteOnly) ||
                note.write(
                    QStringLiteral("Note %1\nPay the gas bill by Friday.\n").arg(i).toUtf8()) < 0)
                throw std::runtime_error("cannot write " + name.toStdString());
        }
        }
    }
}
