/*
 * Shows an OK-only message box on the stack, blocking until closed.
 */
#include "ModalMessage.h"

void showModalMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                      const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}
