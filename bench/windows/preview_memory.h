#pragma once

#include <QString>

// Resident memory in KiB of the program with the search window's grid of every document
// scrolled from top to bottom a page at a time, resting on a row at evenly spaced stops, in a
// fresh process.
struct PreviewMemory {
    long beforeKb = 0; // resident with the first screen of rows shown
    long peakKb = 0;   // the peak by the end of the grid
    long afterKb = 0;  // resident at the end
    int previewsShown = 0;
};

// Points every document of the store at one of a few hundred real files in the folder,
// different files of the kinds most filed, so that each stop's preview is made anew.
void pointDocumentsAtFiles(const QString& engineFile, const QString& folder);

// The mode in which this program runs itself for measurePreviewMemory: the windows made as at
// start-up, the search window on every document, the preview pane shown or hidden, the grid
// scrolled through, each stop waiting for its preview when the pane is shown; prints the
// figures on one line.
int printPreviewMemory(int& argc, char** argv, bool paneShown, const QString& engineFile,
                       int documents, int stops);

// The figures of a fresh run of this program. Throws when the run fails.
PreviewMemory measurePreviewMemory(bool paneShown, const QString& engineFile, int documents,
                                   int stops);
