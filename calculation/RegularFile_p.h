#pragma once

// For tests: what the system's file code can promise.

#include "RegularFile.h"

namespace RegularFile {

// Whether a folder renamed while it is held still receives its files; only
// where the system hands out a handle to the folder itself.
bool followsARenamedFolder();

} // namespace RegularFile
