#include "MenuCommands.h"

#include "CalculationError.h"
#include "ModalMessage.h"
#include "ProgramInfo.h"
#include "ResultsFile.h"
#include "modRun.h"

#include <QDesktopServices>
#include <exception>

namespace MenuCommands {

namespace {

// A modal warning box titled "Dravik".
void warn(QWidget *parent, const QString &message)
{
    showModalMessage(parent, QMessageBox::Warning, ProgramInfo::Title, message);
}

} // namespace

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
    const ResultsFile::ForShowing found = ResultsFile::forShowing();
    if (!found.refusal.isEmpty())
        warn(parent, found.refusal);
    // A file URL made from the folder's own bytes: the viewer gets a path,
    // never a command line.
    else if (!QDesktopServices::openUrl(found.url))
        warn(parent, QStringLiteral("No viewer could be started to open %1.").arg(found.shownName));
}

} // namespace MenuCommands
