/*
 * Declares the Qt Test private slots for the filing dialogs. QtTest runs each slot as one test
 * function, and feeds the rows of a slot ending in _data to the slot of the same name.
 */
#pragma once

#include <QObject>

class FilingDialogsTest : public QObject {
    Q_OBJECT

private slots:
    /* Supplies the rows for the slot below, which then runs once for each row. */
    void aNewFolderIsNamedByItsPlaceInTheTree_data();
    void aNewFolderIsNamedByItsPlaceInTheTree();
    void anEmptyNameOrATakenNameAddsNoFolder();
    void theIconChoiceIsKeptForTheNextFolder();
    void draggingAFolderNodeReparentsIt();
    void theOkPictureWaitsForPathNameAndFolder();
    void theOkPicturesSayWhatIsMissing_data();
    void theOkPicturesSayWhatIsMissing();
    void theFolderOkPictureWaitsForANameAndLooksIt();
    void everyShowingStartsInTheDocumentName();
    void aNewFilingStartsWithoutAFolderEvenWhenNotActivated();
    void returnPressesTheFocusedButton();
    void cancelAndCloseBoxHandBackWithoutFiling();
    void filingEndToEnd();
    void longTextIsCutInTheFieldsNotInTheRow();
};
