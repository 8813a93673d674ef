#pragma once

#include <QString>

class QWidget;

// The Help and About boxes: modal, one OK button, no icon.
namespace InfoBoxes {
QString helpText();
QString aboutText();
void showHelp(QWidget *parent);
void showAbout(QWidget *parent);
} // namespace InfoBoxes
