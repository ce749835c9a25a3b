/*
 * Each message and question goes to standard error through writeToStandardError before its modal
 * box runs. confirm and askChoice return what the pressed button means.
 */
#include "widgets/message_box.h"

#include <QPushButton>
#include <QRegularExpression>
#include <cstdio>

namespace quillox::widgets {

void writeToStandardError(const QString& text) {
    QString line = text;
    // A run of carriage returns and line feeds becomes one space, so "a\r\nb" is written as
    // "quillox: a b".
    line.replace(QRegularExpression("[\r\n]+"), " ");
    std::fprintf(stderr, "quillox: %s\n", line.toLocal8Bit().constData());
    // Flushed so the line is out before the modal box blocks.
    std::fflush(stderr);
}

void showMessageBox(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
    writeToStandardError(text);
    QMessageBox box(icon, "Quillox", text, QMessageBox::Ok, parent);
    box.exec();
}

bool confirm(const QString& caption, const QString& question, ConfirmButtons buttons,
             QWidget* parent) {
    writeToStandardError(question);
    QMessageBox box(QMessageBox::Question, caption, question, buttons.offered, parent);
    box.setDefaultButton(buttons.preset);
    // exec returns the standard button pressed, which agrees only if it equals agreeing.
    return box.exec() == buttons.agreeing;
}

bool askYesNo(const QString& question, QWidget* parent) {
    return confirm("Quillox", question,
                   {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes}, parent);
}

int askChoice(const QString& question, const QStringList& answers, QWidget* parent) {
    writeToStandardError(question);
    QMessageBox box(QMessageBox::Question, "Quillox", question, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (qsizetype answer = 0; answer < answers.size(); ++answer) {
        // Only the last answer gets RejectRole; all the others are action buttons.
        const bool last = answer == answers.size() - 1;
        buttons << box.addButton(answers[answer],
                                 last ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    }
    auto* givingUp = qobject_cast<QPushButton*>(buttons.back());
    box.setDefaultButton(givingUp);
    box.setEscapeButton(givingUp);
    box.exec();
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    // A box closed without one of the buttons counts as the last answer: three answers closed by
    // the window give 2.
    return chosen < 0 ? static_cast<int>(answers.size() - 1) : static_cast<int>(chosen);
}

} // namespace quillox::widgets
