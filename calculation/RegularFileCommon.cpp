/*
 * Builds the Outcome values the regular-file code returns: success, a failure with an English
 * reason, or a refusal because the name is a link or not a regular file. reasonOf turns an errno
 * value into a phrase meant to follow the file's name in a sentence, and newFileName makes a
 * dot-prefixed, randomly suffixed name for a new file.
 */
#include "RegularFileCommon.h"

#include <QRandomGenerator>
#include <cerrno>

namespace RegularFile::Common {

Outcome accepted()
{
    Outcome outcome;
    outcome.ok = true;
    return outcome;
}

Outcome refused(const QString &reason)
{
    Outcome outcome;
    outcome.reason = reason;
    return outcome;
}

// Sets notRegular so that callers can tell the reason names what stands at the path rather than a
// failed system call.
Outcome notRegularFile(const char *what)
{
    Outcome outcome =
        refused(QStringLiteral("is %1; Dravik writes its results only to a regular file")
                    .arg(QLatin1String(what)));
    outcome.notRegular = true;
    return outcome;
}

Outcome link()
{
    Outcome outcome = refused(QStringLiteral("is a link; Dravik does not write through links"));
    outcome.notRegular = true;
    return outcome;
}

// Takes the outcome by value and returns it, so a result of accepted or refused can gain existed
// and permissions in one expression.
Outcome withRights(Outcome outcome, bool existed, QFileDevice::Permissions permissions)
{
    outcome.existed = existed;
    outcome.permissions = permissions;
    return outcome;
}

QString reasonOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
        return QStringLiteral("a folder stands at that name");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case ENOSPC:
        return QStringLiteral("no space left on the disk");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
#endif
    case EFBIG:
        return QStringLiteral("the file would be too large");
    case EIO:
        return QStringLiteral("an input/output error");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("the file is in use");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open");
    case ENAMETOOLONG:
        return QStringLiteral("the path is too long");
    case ELOOP:
        return QStringLiteral("the path has too many links");
    default:
        return QStringLiteral("system error %1").arg(error);
    }
}

QString newFileName(const QString &name)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    // For example, "out.csv" with suffix "aB3xY9" gives ".out.csv.aB3xY9".
    return QLatin1Char('.') + name + QLatin1Char('.') + suffix;
}

} // namespace RegularFile::Common
