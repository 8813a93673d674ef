/*
 * Answers modal dialogs from a queue. Each type, cancel, ok or answerWith call queues one action.
 * A 5 ms timer polls for the active modal dialog, records what it shows in seen, and runs the next
 * queued action on it. A dialog that finds the queue empty is listed in unexpected and rejected.
 */
#include "DialogScript.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>

DialogScript::DialogScript()
{
    connect(&m_timer, &QTimer::timeout, this, &DialogScript::poll);
    m_timer.start(5);
}

void DialogScript::type(const QString &answer)
{
    m_answers.enqueue([answer](QDialog *dialog) {
        // When a prompt's answer meets some other kind of dialog, that dialog is rejected rather
        // than left open.
        if (auto *prompt = qobject_cast<QInputDialog *>(dialog)) {
            prompt->setTextValue(answer);
            prompt->accept();
        } else {
            dialog->reject();
        }
    });
}

void DialogScript::cancel()
{
    m_answers.enqueue([](QDialog *dialog) { dialog->reject(); });
}

void DialogScript::ok()
{
    m_answers.enqueue([](QDialog *dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(dialog); box && box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
        else
            dialog->reject();
    });
}

void DialogScript::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // A QPointer clears itself when its dialog is destroyed. m_current stops one open dialog from
    // being recorded and answered again on later ticks.
    if (!dialog || dialog == m_current)
        return;
    m_current = dialog;

    Seen what;
    what.title = dialog->windowTitle();
    for (const QPushButton *button : dialog->findChildren<QPushButton *>())
        what.buttons << button->text().remove(QLatin1Char('&'));
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        what.text = box->text();
        what.icon = box->icon();
    } else if (auto *prompt = qobject_cast<QInputDialog *>(dialog)) {
        what.text = prompt->labelText();
        what.presetAnswer = prompt->textValue();
        what.isPrompt = true;
    }
    seen << what;

    if (m_answers.isEmpty()) {
        unexpected << what.title + QStringLiteral(": ") + what.text;
        dialog->reject();
        return;
    }
    m_answers.dequeue()(dialog);
}
