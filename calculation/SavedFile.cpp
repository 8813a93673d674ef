/*
 * Writes bytes to a path and returns an empty string on success, or else one sentence naming the
 * file by its absolute native path. The folder is checked first, and the bytes are written only
 * when it shows no problem.
 */
#include "SavedFile.h"

#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

namespace SavedFile {

QString write(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    RegularFile::Target target(info.absolutePath(), info.fileName());
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    FileProblem problem = target.folderProblem();
    if (!problem)
        problem = target.write(bytes);
    if (!problem)
        return {};
    const QString reason = describe(problem, folder);
    return describesTheFile(problem.reason)
               ? QStringLiteral("The file %1 %2.").arg(shown, reason)
               : QStringLiteral("The file %1 could not be written: %2.").arg(shown, reason);
}

} // namespace SavedFile
