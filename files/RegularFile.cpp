// The rules for writing a file, once for every kind of system, on the steps
// that each system's FileSteps provide.
#include "RegularFile.h"

namespace RegularFile {

using FileSteps::Kind;

namespace {

// Where replacing is refused by the folder's or the file's rules, writing in
// place may still be allowed; a failure of the disk is not worked around.
bool inPlaceMayDo(FileReason reason)
{
    return reason == FileReason::PermissionDenied || reason == FileReason::IdentityNotKept;
}

// A new file refused by the folder's rules says so.
FileProblem asFolderRefusal(FileProblem problem)
{
    if (problem.reason == FileReason::PermissionDenied)
        problem.reason = FileReason::FolderRefusesNewFiles;
    return problem;
}

} // namespace

Target::Target(const QString &name) : m_name(name), m_folder(FileSteps::currentFolder()) {}

Target::Target(const QString &folder, const QString &name)
    : m_name(name), m_folder(FileSteps::folderAt(folder))
{
}

Target::~Target() = default;

FileProblem Target::folderProblem() const
{
    return m_folder->problem();
}

QString Target::folderPath() const
{
    return m_folder->displayPath();
}

QUrl Target::url() const
{
    return m_folder->urlOf(m_name);
}

FileSteps::Standing Target::lookAt() const
{
    if (FileProblem problem = m_folder->problem())
        return FileSteps::Standing::unknown(problem);
    return m_folder->lookAt(m_name);
}

FileProblem Target::empty()
{
    const FileSteps::Standing there = lookAt();
    if (there.problem)
        return there.problem;
    if (there.kind == Kind::Regular)
        return replaceOrWriteInPlace({});
    if (there.kind != Kind::Missing)
        return FileSteps::problemOfKind(there.kind);
    // Another program may make the file first: that is said, and nothing is touched.
    return asFolderRefusal(m_folder->createEmpty(m_name));
}

FileProblem Target::write(const QByteArray &bytes)
{
    const FileSteps::Standing there = lookAt();
    if (there.problem)
        return there.problem;
    switch (there.kind) {
    case Kind::Regular:
        return replaceOrWriteInPlace(bytes);
    case Kind::Missing:
    case Kind::Link:
        // Gone, or a link put there meanwhile: a new file takes the name,
        // and never what a link points to.
        return asFolderRefusal(replace(bytes, false));
    default:
        return FileSteps::problemOfKind(there.kind);
    }
}

FileProblem Target::replaceOrWriteInPlace(const QByteArray &bytes)
{
    if (FileProblem refused = m_folder->mayWrite(m_name)) {
        if (refused.reason == FileReason::PermissionDenied)
            refused.reason = FileReason::ReadOnly;
        return refused;
    }
    const FileProblem replaced = replace(bytes, true);
    if (!replaced || !inPlaceMayDo(replaced.reason))
        return replaced;
    return writeInPlace(bytes);
}

FileProblem Target::replace(const QByteArray &bytes, bool keepIdentity)
{
    FileProblem problem;
    std::unique_ptr<FileSteps::NewFile> file = m_folder->createNew(m_name, problem);
    if (!file)
        return problem;
    // The old file's identity before the table goes in, so that it is never
    // open to more people than the old file was (a new file with a name of its
    // own can be opened by anyone its rights let in), and again after it, as
    // the write clears set-ID rights and capabilities; then the sync sends
    // them to the disk with the bytes.
    if (keepIdentity && (problem = file->takeIdentityOf(m_name)))
        return problem;
    if (!bytes.isEmpty() && (problem = file->write(bytes)))
        return problem;
    if (keepIdentity && (problem = file->takeIdentityOf(m_name)))
        return problem;
    if ((problem = file->sync()))
        return problem;
    return file->putInPlace(m_name);
}

FileProblem Target::writeInPlace(const QByteArray &bytes)
{
    FileProblem problem;
    const std::unique_ptr<FileSteps::ExistingFile> file = m_folder->openExisting(m_name, problem);
    if (!file)
        return problem;
    // Other names would see the file cut and rewritten.
    if (file->links() > 1)
        return problemOf(FileReason::OtherNamesCannotBeKept);
    if ((problem = file->empty()) || bytes.isEmpty())
        return problem;
    // Room first, so that a full disk leaves the file empty rather than cut short.
    problem = file->reserve(bytes.size());
    if (problem && problem.reason != FileReason::NotSupported)
        return problem;
    if ((problem = file->write(bytes)) || (problem = file->sync()))
        file->empty();
    return problem;
}

} // namespace RegularFile
