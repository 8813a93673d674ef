// RegularFile through Qt alone, for systems without a file of their own: the
// folder is held by its path, and a name is looked at before it is opened.
// The same promises, except that a folder renamed while it is held is no
// longer found.
#include "RegularFileCommon.h"
#include "RegularFile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace RegularFile {

using namespace Common;

namespace {

// A reason in English where the system's error has a portable meaning.
QString reasonOf(const std::error_code &error)
{
    const std::error_condition condition = error.default_error_condition();
    if (condition.category() == std::generic_category())
        return Common::reasonOf(condition.value());
    return QString::fromStdString(error.message());
}

// A failure of a QFile. Qt's reasons start as sentences; ours follow a colon.
QString reasonOf(const QFile &file)
{
    QString reason = file.errorString();
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

} // namespace

struct Folder::Handle
{
    QString path;
};

Folder::Folder() : m_handle(std::make_unique<Handle>())
{
    m_handle->path = QDir::currentPath();
}

Folder::~Folder() = default;

bool Folder::isValid() const
{
    return !m_handle->path.isEmpty() && QFileInfo(m_handle->path).isDir();
}

QString Folder::reason() const
{
    return Common::reasonOf(ENOENT);
}

QString Folder::displayPath() const
{
    return m_handle->path;
}

QUrl Folder::urlOf(const QString &name) const
{
    return QUrl::fromLocalFile(QDir(m_handle->path).filePath(name));
}

Outcome Folder::examine(const QString &name) const
{
    if (!isValid())
        return refused(reason());
    const QFileInfo info(QDir(m_handle->path).filePath(name));
    // A shortcut file is an ordinary file; a symbolic link or junction is not.
    if (info.isSymbolicLink() || info.isJunction())
        return link();
    std::error_code error;
    namespace fs = std::filesystem;
    switch (fs::symlink_status(QFile(info.filePath()).filesystemFileName(), error).type()) {
    case fs::file_type::not_found:
        return accepted();
    case fs::file_type::regular:
        return withRights(accepted(), true, info.permissions());
    case fs::file_type::symlink:
        return link();
    case fs::file_type::directory:
        return notRegularFile("a folder");
    case fs::file_type::fifo:
        return notRegularFile("a pipe");
    case fs::file_type::block:
    case fs::file_type::character:
        return notRegularFile("a device");
    case fs::file_type::socket:
        return notRegularFile("a socket");
    case fs::file_type::none:
        return refused(reasonOf(error));
    default:
        return notRegularFile("not a file");
    }
}

Outcome Folder::replaceWithEmpty(const QString &name)
{
    const Outcome there = examine(name);
    if (!there.ok)
        return there;
    const QString path = QDir(m_handle->path).filePath(name);
    if (!there.existed) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return refused(reasonOf(file));
        return withRights(accepted(), false, file.permissions());
    }
    if (!QFileInfo(path).isWritable())
        return refused(Common::reasonOf(EACCES));
    return withRights(replaceWith(name, {}, there.permissions), true, there.permissions);
}

Outcome Folder::replaceWith(const QString &name, const QByteArray &bytes,
                            QFileDevice::Permissions permissions)
{
    if (!isValid())
        return refused(reason());
    const QDir folder(m_handle->path);
    QFile file;
    for (int i = 0; i < NameTries && !file.isOpen(); ++i) {
        file.setFileName(folder.filePath(newFileName(name)));
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!file.isOpen())
        return refused(reasonOf(file));

    const bool written = file.write(bytes) == bytes.size() && file.flush();
    QString reason = written ? QString() : reasonOf(file);
    file.close();
    file.setPermissions(permissions);
    if (written) {
        std::error_code error;
        std::filesystem::rename(file.filesystemFileName(),
                                QFile(folder.filePath(name)).filesystemFileName(), error);
        if (!error)
            return accepted();
        reason = reasonOf(error);
    }
    file.remove(); // only the file made here
    return refused(reason);
}

bool followsARenamedFolder()
{
    return false;
}

} // namespace RegularFile
