#pragma once

#include <QByteArray>
#include <QString>

// A file the person names, written by the rules Output.txt is written by:
// never through a link, whole or not at all, an old file keeping what it was.
namespace SavedFile {

// Puts `bytes` at `path`. Gives the sentence that says why it could not,
// naming the file; nothing when it was written.
QString write(const QString &path, const QByteArray &bytes);

} // namespace SavedFile
