#pragma once

#include <QMessageBox>
#include <QString>

// A modal message box over `parent` with one OK button; returns when the
// person dismisses it. Every box the program shows goes through here.
void showModalMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                      const QString &text);
