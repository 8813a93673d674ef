#pragma once

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>
#include <QTimer>
#include <functional>

// Plays the person in front of the window: answers the modal dialogs that a
// command opens, in order, and notes what each one showed. A dialog that no
// answer waits for is noted as unexpected and closed, so a test fails instead
// of hanging.
class DialogScript : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;         // the message, or the prompt's label
        QString presetAnswer; // prompts only
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        bool isPrompt = false;
    };

    DialogScript();

    void type(const QString &answer); // a prompt: type the answer and press OK
    void cancel();                    // a prompt: press Cancel
    void ok();                        // a message box: press OK
    // Any other dialog: `answer` does what the person would.
    void answerWith(std::function<void(QDialog *)> answer) { m_answers.enqueue(std::move(answer)); }

    QList<Seen> seen;
    QStringList unexpected;
    bool allAnswered() const { return m_answers.isEmpty(); }

private:
    void poll();

    QQueue<std::function<void(QDialog *)>> m_answers;
    QPointer<QDialog> m_current;
    QTimer m_timer;
};
