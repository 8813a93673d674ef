// What the file steps of every kind of system share.
#include "FileSteps.h"

#include <QRandomGenerator>

namespace FileSteps {

// Missing and Regular make no problem, since either may be written; Other leaves the switch and
// gets NotAFile.
FileProblem problemOfKind(Kind kind)
{
    switch (kind) {
    case Kind::Missing:
    case Kind::Regular:
        return {};
    case Kind::Link:
        return problemOf(FileReason::Link);
    case Kind::Folder:
        return problemOf(FileReason::Folder);
    case Kind::Pipe:
        return problemOf(FileReason::Pipe);
    case Kind::Device:
        return problemOf(FileReason::Device);
    case Kind::Socket:
        return problemOf(FileReason::Socket);
    case Kind::Other:
        break;
    }
    return problemOf(FileReason::NotAFile);
}

QString hiddenNameBeside(const QString &name)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix +=
            QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    // For example, "report.txt" becomes ".report.txt." followed by the six drawn characters, in
    // the same folder.
    return QLatin1Char('.') + name + QLatin1Char('.') + suffix;
}

} // namespace FileSteps
