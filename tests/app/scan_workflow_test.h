/*
 * Declares the Qt Test slots of the scan workflow tests. Qt Test runs each slot as one test, and a
 * slot whose name ends in _data supplies the rows for the slot of the same name without that
 * ending.
 */
#pragma once

#include <QObject>

class ScanWorkflowTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAManagerTheScanPictureSaysSo();
    void aScannedPageBecomesTheDocumentToFile_data();
    void aScannedPageBecomesTheDocumentToFile();
    void aPageThatCannotBeSavedIsReportedAndDropped();
    void aPageScannedTwiceIsAskedAboutBeforeItIsFiledAgain();
    void aSecondClickClosesTheEnabledSourceFirst();
    void aFailedTransferIsReported();
    void aFailedPageOfAFeederIsReportedAndTheNextIsTaken();
    /* This check runs once for each row its _data slot adds, as do the two pairs below it. */
    void withoutAScannerTheScanPictureSaysSo_data();
    void withoutAScannerTheScanPictureSaysSo();
    void aSecondScanThatDoesNotStartTakesTheWaitingPreviewAway_data();
    void aSecondScanThatDoesNotStartTakesTheWaitingPreviewAway();
    void aScannerThatCannotStartIsReportedWithoutAPreview_data();
    void aScannerThatCannotStartIsReportedWithoutAPreview();
    void aCancelledScanTakesThePreviewAway();
    void thePreviewShowsBeforeTheScannersWindow();
};
