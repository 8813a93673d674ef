#include "MenuCommands.h"

#include "CalculationError.h"
#include "ModalMessage.h"
#include "ProgramInfo.h"
#include "RegularFile.h"
#include "ResultsFile.h"
#include "modRun.h"

#include <QDesktopServices>
#include <QDir>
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
    // Output.txt of the current folder, found as the run finds it: the same
    // refusals, and no path rebuilt from text.
    const RegularFile::Folder folder;
    if (!folder.isValid()) {
        warn(parent, QStringLiteral("The folder Dravik was started in no longer exists, so there "
                                    "is no results file to show."));
        return;
    }
    const RegularFile::Outcome there = folder.examine(ResultsFileName);
    if (there.notRegular) {
        warn(parent, ResultsFile::refusal(folder, there));
        return;
    }
    if (!there.ok) {
        warn(parent, QStringLiteral("The results file %1 cannot be shown: %2.")
                         .arg(ResultsFile::shownName(folder), there.reason));
        return;
    }
    if (!there.existed) {
        warn(parent, QStringLiteral("There is no results file yet in %1.\nA run with Nzp other "
                                    "than 1 writes %2 there.")
                         .arg(QDir::toNativeSeparators(folder.displayPath()), ResultsFileName));
        return;
    }
    // A file URL made from the folder's own bytes: the viewer gets a path,
    // never a command line.
    if (!QDesktopServices::openUrl(folder.urlOf(ResultsFileName)))
        warn(parent, QStringLiteral("No viewer could be started to open %1.")
                         .arg(ResultsFile::shownName(folder)));
}

} // namespace MenuCommands
