/*
 * Declares the QtTest slots for the picture button tests, with one data slot that supplies the
 * keyboard click rows.
 */
#pragma once

#include <QObject>

class PictureButtonTest : public QObject {
    Q_OBJECT

private slots:
    void tabReachesOnlyTheClickablePictures();
    void theKeyboardClicksTheFocusedPicture_data();
    void theKeyboardClicksTheFocusedPicture();
    void theFocusedPictureWearsAFrame();
    void aDisabledPictureIsDrawnDimmed();
    void aPictureWaitingForSomethingSaysWhatIsMissing();
};
