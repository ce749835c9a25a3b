#pragma once

#include <QObject>

// The windows on a desktop under a window manager, at whatever scale the desktop draws: each
// frame within the screen's work area, the controls within their windows, and the pictures
// drawn for the screen's density.
class ScaledScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindowsFrameLiesInTheWorkArea();
    void thePicturesAreDrawnForTheScreensDensity();
    void aLargePictureShownSmallIsScaledToTheScreensPixels();
};
