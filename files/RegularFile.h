#pragma once

#include "FileReason.h"
#include "FileSteps.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Writing only where a plain regular file is, or may be created: never through
// a link, never into a pipe or a device, never an open that waits for another
// program, and never by cutting a file that has other names.
//
// A file is replaced whole by a new one that takes on everything of the old
// one this user can read and set (owner, group, rights, access lists,
// attributes) and that has no name until it is complete and on the disk.
// Where that cannot be done (another user's file, a folder where files may
// not be created or renamed) the file is written in place, as it always was:
// emptied, then written and sent to the disk.
namespace RegularFile {

// A name in a folder, the folder taken as it is now and held from then on.
class Target
{
public:
    // The name `name` in the current folder.
    explicit Target(const QString &name);
    // The name `name` in the folder at `folder`.
    Target(const QString &folder, const QString &name);
    ~Target();
    Target(const Target &) = delete;
    Target &operator=(const Target &) = delete;

    // Why the folder could not be taken; nothing when it was.
    FileProblem folderProblem() const;
    // The folder's path for messages, and the file as a file URL.
    QString folderPath() const;
    QUrl url() const;
    // What stands at the name now.
    FileSteps::Standing lookAt() const;

    // Leaves an empty regular file at the name, or refuses with nothing
    // touched: something other than a regular file stands there, this user
    // may not write it, it may neither be replaced nor written in place, or
    // there is no file and none may be created.
    FileProblem empty();
    // Puts `bytes` at the name, sent to the disk. On a failure a replaced
    // file is left as it was and a file written in place is left empty.
    FileProblem write(const QByteArray &bytes);

private:
    FileProblem replaceOrWriteInPlace(const QByteArray &bytes);
    FileProblem replace(const QByteArray &bytes, bool keepIdentity);
    FileProblem writeInPlace(const QByteArray &bytes);

    QString m_name;
    std::unique_ptr<FileSteps::Folder> m_folder;
};

} // namespace RegularFile
