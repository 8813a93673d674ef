#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QUrl>
#include <memory>

// Writing only where a plain regular file is, or may be created: never through
// a link, never into a pipe or a device, never an open that waits for another
// program, and never by cutting a file that may have other names. A file is
// only ever replaced whole. The system-specific part lives in a source file
// of each kind of system, behind these declarations.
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
    // Whether a regular file stood at the name.
    bool existed = false;
    // The access rights of that file, or those a new file gets.
    QFileDevice::Permissions permissions;
};

// A folder held from the moment it is taken: where the system allows, every
// later step goes through the folder itself rather than its path, so a folder
// renamed or moved meanwhile is still the one written to, and names in any
// encoding and folders of any depth work.
class Folder
{
public:
    // The current folder, as it is now.
    Folder();
    ~Folder();
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    // False when the folder is gone or could not be taken; `reason` says why.
    bool isValid() const;
    QString reason() const;

    // The folder's path for messages, as well as it can be shown; empty when
    // the system cannot tell it.
    QString displayPath() const;
    // The file `name` in this folder, for a viewer: a file URL made from the
    // folder's own bytes.
    QUrl urlOf(const QString &name) const;

    // What stands at `name`: ok, with `existed`, when it is a regular file or
    // nothing at all; otherwise what it is.
    Outcome examine(const QString &name) const;
    // Puts an empty file in the place of `name` in one step, with the rights
    // of the file it replaces. Other names of that file keep their bytes, and
    // when the system refuses the step nothing has changed.
    Outcome replaceWithEmpty(const QString &name);
    // Writes `bytes` to a new file of this folder, sends it to the disk and
    // puts it in the place of `name` in one step, with `permissions`. A
    // reader sees the old file or the whole new one; on a failure the new
    // file is removed and `name` is left as it was.
    Outcome replaceWith(const QString &name, const QByteArray &bytes,
                        QFileDevice::Permissions permissions);

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
};

} // namespace RegularFile
