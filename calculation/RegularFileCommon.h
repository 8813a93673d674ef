#pragma once

#include "RegularFile.h"

// What every kind of system shares behind RegularFile: the outcomes and their
// wording, and the names of new files.
namespace RegularFile::Common {

// Up to this many names are tried for a new file: with 56 billion names to
// choose from, a clash is already rare.
constexpr int NameTries = 16;

// Done.
Outcome accepted();
// A failure of the system, with its reason.
Outcome refused(const QString &reason);
// A name that is something other than a regular file: "a folder", "a pipe".
Outcome notRegularFile(const char *what);
// A link at the name.
Outcome link();
// The outcome, saying whether a regular file stood at the name and with
// which access rights.
Outcome withRights(Outcome outcome, bool existed, QFileDevice::Permissions permissions);

// The system's reason for an errno value, in English like every other text
// of the program, whatever language the system speaks.
QString reasonOf(int error);

// A hidden name of its own beside `name`: ".Output.txt.a8Xk2Q".
QString newFileName(const QString &name);

} // namespace RegularFile::Common
