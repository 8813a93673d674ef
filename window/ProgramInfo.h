#pragma once

#include <QString>

// Who makes Dravik and where users write to: kept here, in one place.
namespace ProgramInfo {
inline const QString Title = QStringLiteral("Dravik");
inline const QString AppId = QStringLiteral(DRAVIK_APP_ID);
inline const QString Version = QStringLiteral(DRAVIK_VERSION);
inline const QString Caption = QStringLiteral("Dravik V1 R0");
inline const QString Author = QStringLiteral("Dravik developers");
inline const QString SupportEmail = QStringLiteral("support@dravik.example.org");
} // namespace ProgramInfo
