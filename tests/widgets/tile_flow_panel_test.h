/*
 * Declares the Qt Test slots that check the tile flow panel's lazy tile widgets, layout, keyboard
 * and clicks.
 */
#pragma once

#include <QObject>

class TileFlowPanelTest : public QObject {
    Q_OBJECT

private slots:
    void aLargeLevelMakesWidgetsOnlyForTheRowsInSight();
    void theTilesSitSideBySideAsTheyAreMeasured();
    void theKeyboardChoosesAndClicksATile_data();
    void theKeyboardChoosesAndClicksATile();
    void aSecondClickSoonAfterAClickIsNoClick();
};
