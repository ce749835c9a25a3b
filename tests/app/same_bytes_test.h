#pragma once

#include <QObject>

// The question before filing bytes that are filed already: asked for a dropped or handed-over
// file, after the file's reading has ended, and each answer's way on.
class SameBytesTest : public QObject {
    Q_OBJECT

private slots:
    void aDroppedFileWithFiledBytesIsAskedAbout_data();
    void aDroppedFileWithFiledBytesIsAskedAbout();
    void aHandedOverFileIsAskedAboutAndTheShownDocumentStaysInFront();
    void aReadingNotEndedShowsItsProgressAndItsCancelGoesBackToTheForm();
};
