#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quillox::testing {

// A PDF of A4 pages made with QPdfWriter, each with a line of text and its number in large
// digits.
QByteArray textPdf(int pages);
// A one-page PDF whose text is in a standard font it does not carry, so that poppler looks the
// font up through fontconfig.
QByteArray pdfWithUnembeddedFont();
// A PDF whose page tree's only child is the tree itself.
QByteArray pdfWithEndlessPages();
// A picture wider than tall, red at its top left corner and blue elsewhere.
QImage markedPicture(int width, int height);
QByteArray encoded(const QImage& image, const char* format);
// A JPEG of the picture with an EXIF orientation tag saying it is to be turned.
QByteArray jpegWithOrientation(const QImage& image, quint16 orientation);
// A PNG whose header claims a picture of width × height, with almost no data.
QByteArray pngClaiming(quint32 width, quint32 height);

} // namespace quillox::testing
