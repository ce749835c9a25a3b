// The program's message box: what the user sees, and the line a terminal or the journal gets.
#include "message_box_test.h"

#include "standard_error_capture.h"
#include "widgets/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

void MessageBoxTest::theMessageGoesToTheBoxAndToStandardErrorAsOneLine() {
    QString caption;
    QString shown;
    // The message box blocks in its own event loop, so a timer queued before the call reads the
    // box and clicks a button from inside that loop.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        shown = box->text();
        box->buttons().front()->click();
    });
    // The capture starts before the call, so it holds everything the call writes to standard
    // error.
    quillox::testing::StandardErrorCapture capture;
    quillox::widgets::showMessageBox(QMessageBox::Critical, "Cannot copy \"a.pdf\":\nDisk full.");
    // The line is prefixed with "quillox: ", the newline inside the message becomes a space, and
    // one newline ends it.
    QCOMPARE(capture.written(), QByteArray("quillox: Cannot copy \"a.pdf\": Disk full.\n"));
    QCOMPARE(caption, QString("Quillox"));
    QCOMPARE(shown, QString("Cannot copy \"a.pdf\":\nDisk full."));
}

void MessageBoxTest::aChoiceSaysWhichAnswerAndGivesUpByDefault_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("chosen");
    QTest::newRow("first button") << "First" << 0;
    QTest::newRow("second button") << "Second" << 1;
    // Return, Escape and closing the box all give 2, the index of the last choice, "Neither".
    QTest::newRow("Return") << "Return" << 2;
    QTest::newRow("Escape") << "Escape" << 2;
    QTest::newRow("close box") << "close" << 2;
}

void MessageBoxTest::aChoiceSaysWhichAnswerAndGivesUpByDefault() {
    QFETCH(QString, how);
    QFETCH(int, chosen);
    QStringList shown;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons())
            shown << button->text();
        // The button texts are sorted so that the order the style gives the buttons does not
        // matter, and then the caption and text are put in front.
        shown.sort();
        shown.prepend(box->windowTitle() + "|" + box->text());
        if (how == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == "close")
            box->close();
        else
            for (QAbstractButton* button : box->buttons())
                if (button->text() == how)
                    button->click();
    });
    quillox::testing::StandardErrorCapture capture;
    // askChoice returns the index of the chosen text within the list it was given.
    QCOMPARE(quillox::widgets::askChoice("Which one?", {"First", "Second", "Neither"}), chosen);
    QCOMPARE(capture.written(), QByteArray("quillox: Which one?\n"));
    QCOMPARE(shown, QStringList({"Quillox|Which one?", "First", "Neither", "Second"}));
}
