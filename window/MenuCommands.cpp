#include "MenuCommands.h"

#include "CalculationError.h"
#include "ProgramInfo.h"
#include "ResultsFile.h"
#include "modRun.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>
#include <exception>

namespace MenuCommands {

void warn(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Warning, ProgramInfo::Title, message, QMessageBox::Ok, parent);
    box.exec();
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
    // An absolute file URL: the viewer gets a path, never a command line.
    const QString path = QFileInfo(ResultsFileName).absoluteFilePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        warn(parent, QStringLiteral("No viewer could be started to open %1.")
                         .arg(QDir::toNativeSeparators(path)));
}

} // namespace MenuCommands
