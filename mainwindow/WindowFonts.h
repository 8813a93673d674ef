#pragma once

#include <QFont>

// The window asks for "Consolas" and "Verdana". Where Consolas is missing,
// Inconsolata stands in: it is drawn to the same narrow measure, where the usual
// monospace fallbacks would not fit the labels. Where Verdana is missing, the
// desktop's own font stands in.
namespace WindowFonts {
QFont consolas(); // 11.25 pt, labels and text fields
QFont verdana();  // 9.75 pt, group frame captions
} // namespace WindowFonts
