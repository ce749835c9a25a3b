/*
 * Declares the Qt Test class for start-up and the run around it: the framework calls each private
 * slot as one test, in declaration order, and each slot ending in _data fills a table of rows for
 * the slot of the same name without the suffix, which then runs once per row.
 */
#pragma once

#include <QObject>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void createsTheInstancesAndShowsOnlyTheMainWindow();
    void destroysTheInstancesInReverseOrder();
    void aFailingCreationHandlerIsReportedAndStartUpGoesOn();
    void aStoreThatCannotBeOpenedIsReportedOnceAndAgainOnlyByWindowsThatNeedIt();
    void anEmptyStoreFileBecomesAStoreOnlyOnYes_data();
    void anEmptyStoreFileBecomesAStoreOnlyOnYes();
    void anErrorInAnEventHandlerReachesTheErrorBox();
    void theErrorBoxAddsAFullStop_data();
    void theErrorBoxAddsAFullStop();
    void aTerminationSignalEndsTheRunCleanly_data();
    void aTerminationSignalEndsTheRunCleanly();
    void aSecondCopyHandsOverToTheFirst();
    void theFilesNamedOnTheCommandLineGoToTheRunningCopy();
    void aHandOverThatWaitsOutlivesTheSecondCopysConnection();
    void aLockThatCannotBeMadeIsNamedAsSuch();
    void aRunningCopyThatDoesNotAnswerIsReported();
    void aDeadCopysStoreIsCheckedBeforeUse();
    void aCleanStartRemovesAJournalThatWouldNotBePlayedBack();
    void onlyTheCopyHoldingTheLockRemovesUnfinishedCopies();
};
