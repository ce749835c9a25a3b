/*
 * Declares the browse window's test cases as private Qt test slots, which the test runner calls
 * one by one. Each slot ending in _data fills the table of rows that its same-named test fetches.
 */
#pragma once

#include <QObject>

class BrowseWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showItemsBuildsTheLevelAndItsCaptions();
    void upAndTilesWalkTheTree();
    void theGridListsTheFoldersOwnDocuments();
    void deletingADocumentAsksByName_data();
    void deletingADocumentAsksByName();
    void deletingTheFolderAsksAndShowsItsParent();
    void theDeleteQuestionsAlsoGoToStandardError();
    void openAndExportUseTheStoredCopy();
    void openNeverHandsADocumentBackToQuillox();
    void theKeyboardOpensTheCurrentDocument_data();
    void theKeyboardOpensTheCurrentDocument();
    void deleteAsksForTheCurrentDocumentOnly();
    void aCancelledExportLeavesNoTarget();
    void aMissingStoredCopyIsReported();
    void moveDialogMovesTheDocumentOnlyWithADestination();
    void namesWithQuotesBrowse();
    void commandsNeverActOnAnUnrelatedFolder();
    void aFarTileOfALargeLevelIsReachedAndClicked();
    void aDoubleClickOnATileEntersOneLevel();
    void theSmallestWindowKeepsEveryControlInSight();
};
