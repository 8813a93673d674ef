#pragma once

#include <QFile>
#include <QString>

// Writing only where a plain regular file is, or may be created: never through
// a symbolic link, never into a pipe or a device, and never an open that waits
// for another program. The system-specific part lives behind these functions.
namespace RegularFile {

struct Outcome
{
    bool ok = false;
    // Why not, in plain English, to follow the file's name in a sentence:
    // "is a link; Dravik does not write through links", or the system's reason.
    QString reason;
    // Whether the reason describes what the name is (a link, a folder, ...)
    // rather than a failure of the system.
    bool notRegular = false;
    // The access rights of the file that was emptied.
    QFileDevice::Permissions permissions;
};

// Creates the file, or empties an existing regular file to zero length, and
// releases it again at once.
Outcome createOrEmpty(const QString &path);

// Makes a new file that no one else can have made, with a name of its own
// in the same folder as `path` (".Output.txt.a8Xk2Q"), and opens `file` on it
// for writing. `name` receives the new file's path.
Outcome createBeside(const QString &path, QFile &file, QString &name);

// Sends everything written to the open file on to the disk.
bool syncToDisk(QFileDevice &file);

// Puts the file `from` in the place of `to` in one step: a reader sees either
// the old file or the new one. A link at `to` is replaced, never followed.
Outcome replace(const QString &from, const QString &to);

} // namespace RegularFile
