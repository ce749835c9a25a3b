#include "widgets/message_box.h"

#include <QRegularExpression>
#include <cstdio>

namespace quillox::widgets {

void writeToStandardError(const QString& text) {
    QString line = text;
    line.replace(QRegularExpression("[\r\n]+"), " ");
    std::fprintf(stderr, "quillox: %s\n", line.toLocal8Bit().constData());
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
    return box.exec() == buttons.agreeing;
}

bool askYesNo(const QString& question, QWidget* parent) {
    return confirm("Quillox", question,
                   {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes}, parent);
}

} // namespace quillox::widgets
