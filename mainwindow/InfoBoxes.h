#pragma once

class QWidget;

// The Help and About boxes: modal, one OK button, no icon.
namespace InfoBoxes {
void showHelp(QWidget *parent);
void showAbout(QWidget *parent);
} // namespace InfoBoxes
