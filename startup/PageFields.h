#pragma once

class QWidget;

// The window's text fields in the browser's accessibility tree. Qt for
// WebAssembly shadows each field with an <input> once the person turns its
// screen reader support on, but leaves it without a name or a value: here
// each is named after its label, as AT-SPI names it on Linux, and given the
// field's text when the shadows appear and whenever the text or the focus
// changes.
namespace PageFields {

void follow(QWidget &window);

} // namespace PageFields
