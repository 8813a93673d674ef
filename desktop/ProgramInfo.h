#pragma once

#include <QString>

// What the program says of itself. The version, the application id, the
// author, the e-mail address and the caption come from the top CMakeLists.txt.
namespace ProgramInfo {
inline const QString Title = QStringLiteral("Dravik");
inline const QString AppId = QStringLiteral(DRAVIK_APP_ID);
inline const QString Version = QStringLiteral(DRAVIK_VERSION);
inline const QString Caption = QStringLiteral(DRAVIK_CAPTION);
inline const QString Author = QStringLiteral(DRAVIK_AUTHOR);
inline const QString SupportEmail = QStringLiteral(DRAVIK_SUPPORT_EMAIL);
} // namespace ProgramInfo
