/*
 * Declares the Qt Test slots for the main window: files dropped on its drop picture, the pictures'
 * hints and keyboard use, the about box reached by the help button and F1, and the hand-over to
 * the browse window; each slot ending in _data feeds rows to the slot of the same name.
 */
#pragma once

#include <QObject>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void aDropCountsOnlyStrictlyInsideTheDropPicture_data();
    void aDropCountsOnlyStrictlyInsideTheDropPicture();
    void aDropTakesTheFirstFileWholeAndEmptiesTheForm();
    void aDroppedFileWhoseNameIsNotTextIsRefused();
    void thePicturesCarryTheirHintsAndPointers();
    void theHelpButtonAndF1ShowTheAboutBox();
    void theAboutBoxOpensTheSupportPage();
    void f1ShowsTheAboutBoxFromEveryWindowAndEscapeClosesIt_data();
    void f1ShowsTheAboutBoxFromEveryWindowAndEscapeClosesIt();
    void theKeyboardWalksAndClicksThePictures_data();
    void theKeyboardWalksAndClicksThePictures();
    void theAboutBoxShowsTheProgramsVersionAndItsButtonAtAnySize_data();
    void theAboutBoxShowsTheProgramsVersionAndItsButtonAtAnySize();
    void theBrowsePictureHandsOverToTheBrowseWindow();
};
