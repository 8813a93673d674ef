/*
 * Writes a file the person names by the same rules as Target: the path is split into its absolute
 * folder and its file name, the folder is held, and what stands at the name is checked before any
 * writing. Success gives an empty string; a failure gives one sentence naming the file with native
 * separators.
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
    // Refused as Output.txt is: only a plain file is replaced, a link never.
    FileProblem problem = target.folderProblem();
    if (!problem) {
        // Target::write by itself would put a new file over a link, so the kind is checked here
        // first; only a missing name or a regular file goes on.
        const FileSteps::Standing there = target.lookAt();
        if (there.problem)
            problem = there.problem;
        else if (there.kind != FileSteps::Kind::Missing && there.kind != FileSteps::Kind::Regular)
            problem = FileSteps::problemOfKind(there.kind);
        else
            problem = target.write(bytes);
    }
    if (!problem)
        return {};
    const QString reason = describe(problem, folder);
    // When describesTheFile is true, the reason reads as said of the file itself; otherwise it is
    // given after "could not be written:".
    return describesTheFile(problem.reason)
               ? QStringLiteral("The file %1 %2.").arg(shown, reason)
               : QStringLiteral("The file %1 could not be written: %2.").arg(shown, reason);
}

} // namespace SavedFile
