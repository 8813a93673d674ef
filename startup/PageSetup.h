#pragma once

class QWidget;

// What Dravik does at start where it runs in a browser's page, and nothing on
// the desktop, whose system has the fonts and the screen reader's bridge.
namespace PageSetup {

// Before any window: the fonts the page carries, which a browser's page has
// no other way to give the program. (Qt takes the browser's language and
// region as the system's by itself.)
void beforeWindow();

// Once the main window shows: its design's size, its fields as the
// browser's screen reader needs them, named and holding their text, and the
// program's end when its last window closes, which the page then shows.
void afterWindow(QWidget &window);

} // namespace PageSetup
