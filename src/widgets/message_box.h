#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace quillox::widgets {

// Writes the text to standard error as one line, "quillox: " and the text with its line breaks
// as spaces: what every box below writes, and alone, a notice that needs no box.
void writeToStandardError(const QString& text);

// Shows the program's message box: caption "Quillox", the icon, the text and one OK button,
// modal over the parent, or centred on the screen without one. The text also goes to standard
// error, so that a user who started the program from a terminal, or reads the desktop's
// journal, sees it without a screen.
void showMessageBox(QMessageBox::Icon icon, const QString& text, QWidget* parent = nullptr);

// The buttons a question offers, the one that Return presses, and the one that agrees.
struct ConfirmButtons {
    QMessageBox::StandardButtons offered;
    QMessageBox::StandardButton preset;
    QMessageBox::StandardButton agreeing;
};

// Asks the question in a question box of the caption, modal over the parent or centred on the
// screen without one, and says whether the user agreed; the question goes to standard error as
// a message does.
bool confirm(const QString& caption, const QString& question, ConfirmButtons buttons,
             QWidget* parent = nullptr);

// Asks the question in the program's message box, with Yes and No, No the default, and says
// whether the user answered Yes.
bool askYesNo(const QString& question, QWidget* parent = nullptr);

// Asks the question in the program's question box with a button of each answer's text, in their
// order; the last answer is the one that gives up, which Return and Escape press and closing the
// box gives. Says which answer the user chose, counted from 0; the question goes to standard
// error as a message does.
int askChoice(const QString& question, const QStringList& answers, QWidget* parent = nullptr);

} // namespace quillox::widgets
