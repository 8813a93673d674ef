// The file steps on Windows. The folder is held by its path: Windows itself
// refuses to rename or remove a folder that a program has as its current
// folder or holds open, so the path stays true while the folder is held.
// Names are opened without following links (FILE_FLAG_OPEN_REPARSE_POINT).
// A new file is marked to go when it is closed, however the program ends,
// until the moment it is renamed over the old one through its own handle.
#include "FileSteps.h"

#include <QDir>
#include <QFileInfo>
#include <aclapi.h>
#include <algorithm>
#include <vector>
#include <windows.h>

namespace FileSteps {

namespace {

FileProblem problemOfCode(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return {};
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return problemOf(FileReason::PermissionDenied);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return problemOf(FileReason::FolderMissing);
    case ERROR_DIRECTORY:
        return problemOf(FileReason::NotAFolderInPath);
    case ERROR_WRITE_PROTECT:
        return problemOf(FileReason::ReadOnlyFileSystem);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return problemOf(FileReason::DiskFull);
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
        return problemOf(FileReason::QuotaFull);
    case ERROR_FILE_TOO_LARGE:
        return problemOf(FileReason::TooLarge);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return problemOf(FileReason::InUse);
    case ERROR_TOO_MANY_OPEN_FILES:
        return problemOf(FileReason::TooManyOpenFiles);
    case ERROR_FILENAME_EXCED_RANGE:
        return problemOf(FileReason::PathTooLong);
    case ERROR_CANT_RESOLVE_FILENAME:
        return problemOf(FileReason::TooManyLinks);
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return problemOf(FileReason::InputOutput);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return problemOf(FileReason::AlreadyExists);
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
    case ERROR_CALL_NOT_IMPLEMENTED:
        return problemOf(FileReason::NotSupported);
    default:
        return problemOf(FileReason::SystemError, error);
    }
}

FileProblem lastError()
{
    return problemOfCode(GetLastError());
}

std::wstring wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// Closes a handle when it goes.
struct Handle
{
    HANDLE h = INVALID_HANDLE_VALUE;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    bool valid() const { return h != INVALID_HANDLE_VALUE; }
};

// Frees what the security functions hand out.
struct LocalMemory
{
    PSECURITY_DESCRIPTOR p = nullptr;
    ~LocalMemory() { LocalFree(p); }
};

// The name itself, never what a link leads to.
HANDLE openName(const QString &path, DWORD access, DWORD share, DWORD disposition)
{
    return CreateFileW(wide(path).c_str(), access, share, nullptr, disposition,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

Kind kindOf(HANDLE file)
{
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &info, sizeof info))
        return Kind::Other;
    if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        (info.ReparseTag == IO_REPARSE_TAG_SYMLINK ||
         info.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT))
        return Kind::Link;
    if (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Kind::Folder;
    if (GetFileType(file) != FILE_TYPE_DISK)
        return Kind::Device;
    return Kind::Regular;
}

qint64 linksOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(file, &info) ? qint64(info.nNumberOfLinks) : 1;
}

// The owner's account name when the file is not this user's; empty when it
// is, or when the system does not tell.
QString otherOwnerOf(HANDLE file)
{
    PSID owner = nullptr;
    LocalMemory descriptor;
    if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                        nullptr, &descriptor.p) != ERROR_SUCCESS)
        return {};
    Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token.h))
        return {};
    DWORD size = 0;
    GetTokenInformation(token.h, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (!GetTokenInformation(token.h, TokenUser, user.data(), size, &size) ||
        EqualSid(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid, owner))
        return {};
    wchar_t name[256], domain[256];
    DWORD nameSize = 256, domainSize = 256;
    SID_NAME_USE use;
    if (!LookupAccountSidW(nullptr, owner, name, &nameSize, domain, &domainSize, &use))
        return {};
    const QString account = QString::fromWCharArray(name, int(nameSize));
    return domainSize ? QString::fromWCharArray(domain, int(domainSize)) + '\\' + account : account;
}

FileProblem writeAll(HANDLE file, const QByteArray &bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        DWORD wrote = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - done, 1 << 30));
        if (!WriteFile(file, bytes.constData() + done, chunk, &wrote, nullptr))
            return lastError();
        if (wrote == 0)
            return problemOf(FileReason::DiskFull);
        done += wrote;
    }
    return {};
}

FileProblem syncAll(HANDLE file)
{
    return FlushFileBuffers(file) ? FileProblem() : lastError();
}

bool setDeleteOnClose(HANDLE file, bool go)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = go;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

class WindowsNewFile : public NewFile
{
public:
    WindowsNewFile(HANDLE file, const QString &folder) : m_file(file), m_folder(folder) {}
    ~WindowsNewFile() override
    {
        if (!m_placed)
            setDeleteOnClose(m_file.h, true);
    }

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file.h, bytes); }
    FileProblem sync() override { return syncAll(m_file.h); }

    FileProblem takeIdentityOf(const QString &name) override
    {
        const Handle old(openName(QDir(m_folder).filePath(name),
                                  READ_CONTROL | FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING));
        if (!old.valid() || kindOf(old.h) != Kind::Regular)
            return problemOf(FileReason::IdentityNotKept);
        // Owner, group and access list, protected from the folder's as the
        // old one was; the inherited entries come from the same folder.
        PSID owner = nullptr, group = nullptr;
        PACL access = nullptr;
        LocalMemory descriptor;
        constexpr SECURITY_INFORMATION what =
            OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
        if (GetSecurityInfo(old.h, SE_FILE_OBJECT, what, &owner, &group, &access, nullptr,
                            &descriptor.p) != ERROR_SUCCESS)
            return problemOf(FileReason::IdentityNotKept);
        SECURITY_DESCRIPTOR_CONTROL control = 0;
        DWORD revision = 0;
        GetSecurityDescriptorControl(descriptor.p, &control, &revision);
        const SECURITY_INFORMATION protection = (control & SE_DACL_PROTECTED)
                                                    ? PROTECTED_DACL_SECURITY_INFORMATION
                                                    : UNPROTECTED_DACL_SECURITY_INFORMATION;
        if (SetSecurityInfo(m_file.h, SE_FILE_OBJECT, what | protection, owner, group, access,
                            nullptr) != ERROR_SUCCESS)
            return problemOf(FileReason::IdentityNotKept);
        // The marks a file carries: hidden, system, to be archived, not indexed.
        FILE_BASIC_INFO basic{};
        if (!GetFileInformationByHandleEx(old.h, FileBasicInfo, &basic, sizeof basic))
            return problemOf(FileReason::IdentityNotKept);
        FILE_BASIC_INFO marks{};
        marks.FileAttributes =
            basic.FileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                    FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (!marks.FileAttributes)
            marks.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        if (!SetFileInformationByHandle(m_file.h, FileBasicInfo, &marks, sizeof marks))
            return problemOf(FileReason::IdentityNotKept);
        return {};
    }

    FileProblem putInPlace(const QString &name) override
    {
        // Renamed through its own handle, so that it keeps the mark to go
        // until the last moment and is never opened again by name.
        const std::wstring target = wide(QDir(m_folder).filePath(name));
        std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + target.size() * sizeof(wchar_t));
        auto *rename = reinterpret_cast<FILE_RENAME_INFO *>(buffer.data());
        rename->ReplaceIfExists = TRUE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = DWORD(target.size() * sizeof(wchar_t));
        std::copy(target.begin(), target.end(), rename->FileName);
        if (!setDeleteOnClose(m_file.h, false))
            return lastError();
        if (!SetFileInformationByHandle(m_file.h, FileRenameInfo, rename, DWORD(buffer.size()))) {
            const FileProblem problem = lastError();
            setDeleteOnClose(m_file.h, true);
            return problem;
        }
        m_placed = true;
        // The new name to the disk too, through the file's own handle: a
        // folder cannot be flushed without an administrator's rights.
        return syncAll(m_file.h);
    }

private:
    Handle m_file;
    QString m_folder;
    bool m_placed = false;
};

class WindowsExistingFile : public ExistingFile
{
public:
    explicit WindowsExistingFile(HANDLE file) : m_file(file) {}

    FileProblem write(const QByteArray &bytes) override { return writeAll(m_file.h, bytes); }
    FileProblem sync() override { return syncAll(m_file.h); }
    qint64 links() const override { return linksOf(m_file.h); }
    FileProblem empty() override
    {
        LARGE_INTEGER start{};
        return SetFilePointerEx(m_file.h, start, nullptr, FILE_BEGIN) && SetEndOfFile(m_file.h)
                   ? FileProblem()
                   : lastError();
    }
    FileProblem reserve(qint64 size) override
    {
        // The room on the disk, not the file's length.
        FILE_ALLOCATION_INFO allocation{};
        allocation.AllocationSize.QuadPart = size;
        if (SetFileInformationByHandle(m_file.h, FileAllocationInfo, &allocation,
                                       sizeof allocation))
            return {};
        const DWORD error = GetLastError();
        return error == ERROR_INVALID_PARAMETER ? problemOf(FileReason::NotSupported)
                                                : problemOfCode(error);
    }

private:
    Handle m_file;
};

class WindowsFolder : public Folder
{
public:
    // The current folder, or the folder at `given`.
    explicit WindowsFolder(const QString &given = {})
    {
        std::wstring path;
        if (given.isEmpty()) {
            const DWORD length = GetCurrentDirectoryW(0, nullptr);
            path.assign(length, L'\0');
            const DWORD written = length ? GetCurrentDirectoryW(length, path.data()) : 0;
            if (written == 0 || written >= length) {
                m_problem = lastError();
                return;
            }
            path.resize(written);
        } else {
            path = QDir::toNativeSeparators(QFileInfo(given).absoluteFilePath()).toStdWString();
        }
        m_path = QDir::fromNativeSeparators(QString::fromStdWString(path));
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            m_problem = lastError();
        else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            m_problem = problemOf(FileReason::NotAFolderInPath);
    }

    FileProblem problem() const override { return m_problem; }
    QString displayPath() const override { return m_path; }
    QUrl urlOf(const QString &name) const override { return QUrl::fromLocalFile(pathOf(name)); }

    Standing lookAt(const QString &name) const override
    {
        if (m_problem)
            return Standing::unknown(m_problem);
        // Only what the name is. A link or junction is opened itself; a
        // shortcut (.lnk) is an ordinary file.
        const Handle file(openName(pathOf(name), FILE_READ_ATTRIBUTES, ShareAll, OPEN_EXISTING));
        if (!file.valid()) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND ? Standing()
                                                 : Standing::unknown(problemOfCode(error));
        }
        return {kindOf(file.h), {}};
    }

    FileProblem mayWrite(const QString &name) const override
    {
        const QString path = pathOf(name);
        const DWORD attributes = GetFileAttributesW(wide(path).c_str());
        FileProblem refused;
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            refused = problemOf(FileReason::PermissionDenied);
        } else {
            // The file's access list, and any program holding it without sharing.
            const Handle file(openName(path, GENERIC_WRITE, ShareAll, OPEN_EXISTING));
            if (file.valid())
                return {};
            refused = lastError();
        }
        if (refused.reason == FileReason::PermissionDenied) {
            const Handle file(openName(path, READ_CONTROL, ShareAll, OPEN_EXISTING));
            if (file.valid())
                refused.owner = otherOwnerOf(file.h);
        }
        return refused;
    }

    FileProblem createEmpty(const QString &name) override
    {
        const Handle file(CreateFileW(wide(pathOf(name)).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file.valid() ? FileProblem() : lastError();
    }

    std::unique_ptr<NewFile> createNew(const QString &name, FileProblem &problem) override
    {
        // The rights to give it the old file's owner and access list where
        // this user has them, else only to write it.
        const DWORD accesses[] = {GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC | WRITE_OWNER,
                                  GENERIC_WRITE | DELETE};
        for (int i = 0; i < NameTries; ++i) {
            const std::wstring next = wide(pathOf(hiddenNameBeside(name)));
            for (const DWORD access : accesses) {
                const HANDLE file = CreateFileW(next.c_str(), access, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_NORMAL, nullptr);
                if (file == INVALID_HANDLE_VALUE) {
                    problem = lastError();
                    if (problem.reason == FileReason::PermissionDenied)
                        continue;
                    break;
                }
                auto made = std::make_unique<WindowsNewFile>(file, m_path);
                // Gone with the handle, however the program ends.
                if (setDeleteOnClose(file, true))
                    return made;
                problem = lastError();
                return nullptr;
            }
            if (problem.reason != FileReason::AlreadyExists)
                return nullptr;
        }
        return nullptr;
    }

    std::unique_ptr<ExistingFile> openExisting(const QString &name, FileProblem &problem) override
    {
        // Shares all that a program holding the file may do with it: one
        // that reads or writes it while letting others write (an editor, a
        // spreadsheet) is what sent the table here, and must not refuse it.
        const HANDLE file = openName(pathOf(name), GENERIC_WRITE, ShareAll, OPEN_EXISTING);
        if (file == INVALID_HANDLE_VALUE) {
            problem = lastError();
            return nullptr;
        }
        auto opened = std::make_unique<WindowsExistingFile>(file);
        problem = problemOfKind(kindOf(file));
        return problem ? nullptr : std::move(opened);
    }

private:
    QString pathOf(const QString &name) const { return QDir(m_path).filePath(name); }

    QString m_path;
    FileProblem m_problem;
};

} // namespace

std::unique_ptr<Folder> currentFolder()
{
    return std::make_unique<WindowsFolder>();
}

std::unique_ptr<Folder> folderAt(const QString &path)
{
    return std::make_unique<WindowsFolder>(path);
}

} // namespace FileSteps
