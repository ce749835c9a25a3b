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
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        shown = box->text();
        box->buttons().front()->click();
    });
    quillox::testing::StandardErrorCapture capture;
    quillox::widgets::showMessageBox(QMessageBox::Critical, "Cannot copy \"a.pdf\":\nDisk full.");
    QCOMPARE(capture.written(), QByteArray("quillox: Cannot copy \"a.pdf\": Disk full.\n"));
    QCOMPARE(caption, QString("Quillox"));
    QCOMPARE(shown, QString("Cannot copy \"a.pdf\":\nDisk full."));
}
