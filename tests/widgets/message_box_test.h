/*
 * Declares the QtTest slots for the message box tests, one of them with a data slot.
 */
#pragma once

#include <QObject>

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void theMessageGoesToTheBoxAndToStandardErrorAsOneLine();
    void aChoiceSaysWhichAnswerAndGivesUpByDefault_data();
    void aChoiceSaysWhichAnswerAndGivesUpByDefault();
};
