#include "MenuCommands.h"

#include "CalculationError.h"
#include "ModalMessage.h"
#include "ProgramInfo.h"
#include "ResultsFile.h"
#include "modRun.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <exception>

namespace MenuCommands {

void warn(QWidget *parent, const QString &message)
{
    showModalMessage(parent, QMessageBox::Warning, ProgramInfo::Title, message);
}

void run(RunSurface &surface, DepthTable &table, QWidget *parent)
{
    try {
        modRun::RunCalculation(surface, table);
    } catch (const CalculationError &error) {
        warn(parent, error.message());
    } catch (const std::exception &error) {
        warn(parent, QStringLiteral("The calculation stopped: %1")
                         .arg(QString::fromLocal8Bit(error.what())));
    } catch (...) {
        warn(parent, QStringLiteral("The calculation stopped on an unknown error."));
    }
}

void showFile(QWidget *parent)
{
    // Without a current folder a relative name would reach the viewer as is.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        warn(parent, QStringLiteral("The folder Dravik was started in no longer exists, so there "
                                    "is no results file to show."));
        return;
    }
    const QFileInfo file(QDir(folder).filePath(ResultsFileName));
    const QString where = QDir::toNativeSeparators(folder);
    if (!file.exists()) {
        warn(parent, QStringLiteral("There is no results file yet in %1.\nA run with Nzp other "
                                    "than 1 writes %2 there.")
                         .arg(where, ResultsFileName));
        return;
    }
    // An absolute file URL: the viewer gets a path, never a command line.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        warn(parent, QStringLiteral("No viewer could be started to open %1.")
                         .arg(QDir::toNativeSeparators(file.absoluteFilePath())));
}

} // namespace MenuCommands
