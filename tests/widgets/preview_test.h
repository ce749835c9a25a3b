#pragma once

#include <QObject>

// The preview pane and the large preview window on their own: what they show, and which
// pictures and pages they ask for and accept.
class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void thePaneShowsTheKindAtOnceAndOnlyThePictureOfItsFile();
    void thePaneSaysWhyItsFileCannotBePreviewed();
    void aPictureKeepsItsProportions();
    void theKeysTurnTheLargePreviewsPagesWithinTheDocument();
    void theLargePreviewClosesOnEscapeAndSpace_data();
    void theLargePreviewClosesOnEscapeAndSpace();
};
