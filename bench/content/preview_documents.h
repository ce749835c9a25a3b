#pragma once

#include <QString>

// The documents the previews are timed on, written into a folder.

// A letter of many lines of text on each of its A4 pages.
void writeTextPdf(const QString& path, int pages);
// Pages scanned at 300 dpi in colour: a photograph of each page, grain and all, as a scanner's
// PDF holds it: about 1.8 MB a page.
void writeScannedPdf(const QString& path, int pages);
// An A4 page scanned at 300 dpi in 24-bit colour, as the scan picture saves it: about 25 MB.
void writeBmpScan(const QString& path);
// That many small documents of the kinds users file most: one-page letters, photographs and
// notes, each different so that each preview is made anew.
void writeSmallDocuments(const QString& folder, int count);
