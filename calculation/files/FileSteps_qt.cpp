// The file steps through Qt alone, for systems without steps of their own:
// the folder is held by its path, and a name is looked at before it is
// opened. A new file is a QSaveFile, which sends it to the disk before it
// takes the name (and has no name until then where the system allows); it
// keeps the rights of the file it replaces, and the owner and group are
// kept only where a new file of this folder would get them anyway. Qt reads
// no access lists or attributes, and sends no file written in place to the
// disk; a folder renamed while it is held is no longer found.
#include "FileSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace FileSteps {

namespace {

namespace fs = std::filesystem;

FileProblem problemOfCode(const std::error_code &error)
{
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        return problemOfErrno(condition.value());
    return problemOf(FileReason::SystemError, error.value());
}

// A failure of a QFile: Qt keeps the system's reason in errno where it has one.
FileProblem problemAfter(int error)
{
    return error ? problemOfErrno(error) : problemOf(FileReason::PermissionDenied);
}

FileProblem writeAll(QFileDevice &file, const QByteArray &bytes)
{
    errno = 0;
    return file.write(bytes) == bytes.size() && file.flush() ? FileProblem() : problemAfter(errno);
}

class QtNewFile : public NewFile
{
public:
    QtNewFile(const QString &path) : m_file(path) {}
    bool open()
    {
        errno = 0;
        m_file.setDirectWriteFallback(false);
        if (m_file.open(QIODevice::WriteOnly))
            return true;
        m_problem = problemAfter(errno);
        return false;
    }
    FileProblem problem() const { return m_problem; }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file, bytes); }
    // Sent to the disk as it takes the name.
    FileProblem sync() override { return {}; }

    FileProblem takeIdentityOf(const QString &) override
    {
        // QSaveFile gave it the old file's rights. The owner and group a new
        // file gets here, as a file made to find out shows them.
        const QFileInfo old(m_file.fileName());
        QTemporaryFile probe(old.dir().filePath(QStringLiteral(".dravik.XXXXXX")));
        if (!probe.open())
            return problemOf(FileReason::PermissionDenied);
        const QFileInfo made(probe.fileName());
        if (made.ownerId() != old.ownerId() || made.groupId() != old.groupId())
            return problemOf(FileReason::IdentityNotKept);
        return {};
    }

    FileProblem commit()
    {
        errno = 0;
        return m_file.commit() ? FileProblem() : problemAfter(errno);
    }

private:
    QSaveFile m_file;
    FileProblem m_problem;
};

class QtExistingFile : public ExistingFile
{
public:
    QtExistingFile(const QString &path) : m_file(path) {}
    FileProblem open()
    {
        // Appending, as Qt empties a file opened only to write; unbuffered,
        // so that a failed write leaves nothing waiting to be written.
        errno = 0;
        return m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                           QIODevice::Unbuffered)
                   ? FileProblem()
                   : problemAfter(errno);
    }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file, bytes); }
    // Qt alone cannot send a file written in place to the disk; the system
    // does in its own time.
    FileProblem sync() override { return {}; }
    qint64 links() const override
    {
        std::error_code error;
        const auto count = fs::hard_link_count(m_file.filesystemFileName(), error);
        return error ? 1 : qint64(count);
    }
    FileProblem empty() override
    {
        errno = 0;
        return m_file.resize(0) && m_file.seek(0) ? FileProblem() : problemAfter(errno);
    }
    FileProblem reserve(qint64) override { return problemOf(FileReason::NotSupported); }

private:
    QFile m_file;
};

class QtFolder : public Folder
{
public:
    // The current folder, or the folder at `path`.
    explicit QtFolder(const QString &path = {})
        : m_path(path.isEmpty() ? QDir::currentPath() : QFileInfo(path).absoluteFilePath())
    {
    }

    FileProblem problem() const override
    {
        return !m_path.isEmpty() && QFileInfo(m_path).isDir()
                   ? FileProblem()
                   : problemOf(FileReason::FolderMissing);
    }
    QString displayPath() const override { return m_path; }
    QUrl urlOf(const QString &name) const override { return QUrl::fromLocalFile(pathOf(name)); }

    Standing lookAt(const QString &name) const override
    {
        if (FileProblem missing = problem())
            return Standing::unknown(missing);
        const QFileInfo info(pathOf(name));
        // A shortcut file is an ordinary file; a symbolic link or junction is not.
        if (info.isSymbolicLink() || info.isJunction())
            return {Kind::Link, {}};
        std::error_code error;
        const fs::path path = QFile(info.filePath()).filesystemFileName();
        switch (fs::symlink_status(path, error).type()) {
        case fs::file_type::not_found:
            return {};
        case fs::file_type::regular:
            return {Kind::Regular, {}};
        case fs::file_type::symlink:
            return {Kind::Link, {}};
        case fs::file_type::directory:
            return {Kind::Folder, {}};
        case fs::file_type::fifo:
            return {Kind::Pipe, {}};
        case fs::file_type::block:
        case fs::file_type::character:
            return {Kind::Device, {}};
        case fs::file_type::socket:
            return {Kind::Socket, {}};
        case fs::file_type::none:
            return Standing::unknown(problemOfCode(error));
        default:
            return {Kind::Other, {}};
        }
    }

    FileProblem mayWrite(const QString &name) const override
    {
        return QFileInfo(pathOf(name)).isWritable() ? FileProblem()
                                                    : problemOf(FileReason::PermissionDenied);
    }

    FileProblem createEmpty(const QString &name) override
    {
        QFile file(pathOf(name));
        errno = 0;
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {};
        const int error = errno;
        return QFileInfo::exists(file.fileName()) ? problemOf(FileReason::AlreadyExists)
                                                  : problemAfter(error);
    }

    std::unique_ptr<NewFile> createNew(const QString &name, FileProblem &problem) override
    {
        // QSaveFile writes through a link at the name, so a link goes first.
        if (lookAt(name).kind == Kind::Link && !QFile::remove(pathOf(name))) {
            problem = problemOf(FileReason::PermissionDenied);
            return nullptr;
        }
        auto file = std::make_unique<QtNewFile>(pathOf(name));
        if (file->open())
            return file;
        problem = file->problem();
        return nullptr;
    }

    FileProblem putInPlace(std::unique_ptr<NewFile> file, const QString &name) override
    {
        // Only over a regular file or none: the same look as before it was made.
        const Kind kind = lookAt(name).kind;
        if (kind != Kind::Regular && kind != Kind::Missing)
            return problemOfKind(kind);
        return static_cast<QtNewFile &>(*file).commit();
    }

    std::unique_ptr<ExistingFile> openExisting(const QString &name, FileProblem &problem) override
    {
        const Kind kind = lookAt(name).kind;
        if (kind != Kind::Regular) {
            problem =
                kind == Kind::Missing ? problemOf(FileReason::FolderMissing) : problemOfKind(kind);
            return nullptr;
        }
        auto file = std::make_unique<QtExistingFile>(pathOf(name));
        problem = file->open();
        return problem ? nullptr : std::move(file);
    }

private:
    QString pathOf(const QString &name) const { return QDir(m_path).filePath(name); }

    QString m_path;
};

} // namespace

std::unique_ptr<Folder> currentFolder()
{
    return std::make_unique<QtFolder>();
}

std::unique_ptr<Folder> folderAt(const QString &path)
{
    return std::make_unique<QtFolder>(path);
}

bool followsARenamedFolder()
{
    return false;
}

bool keepsOwnersAndAttributes()
{
    return false;
}

} // namespace FileSteps
