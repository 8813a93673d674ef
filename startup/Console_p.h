#pragma once

// What every system's Console shares.

#include "Console.h"

namespace Console {

// Writes the text in the system's encoding to standard output (an answer) or
// standard error; false when it could not all be written.
bool writeStream(Kind kind, const QString &text);

} // namespace Console
