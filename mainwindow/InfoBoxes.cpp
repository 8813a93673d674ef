/*
 * Builds the text of the Help and About boxes as lines joined with newlines, and shows each one
 * through showModalMessage with no icon, over the parent it is given.
 */
#include "InfoBoxes.h"

#include "ModalMessage.h"
#include "ProgramInfo.h"

#include <QStringList>

namespace InfoBoxes {

namespace {

// The help lines in the order they are shown. The last two come from ProgramInfo's Author and
// SupportEmail, so the support address appears twice: once inside a sentence and once on a line of
// its own.
QString helpText()
{
    using namespace ProgramInfo;
    return QStringList{
        QStringLiteral("Dravik Help"),
        QStringLiteral("Change the Input textboxes"),
        QStringLiteral("Press Tab to skip textboxes"),
        QStringLiteral("Input Nzp = 1 and one value for z to get console output"),
        QStringLiteral("Input Nzp > 1 to get more than 1 qz in the Output.txt file"),
        QStringLiteral("Click Run to get calculations"),
        QStringLiteral("Click File + Show File to open the Output.txt"),
        QStringLiteral("Save Output.txt where you want"),
        QStringLiteral("The console mode d'ont print Output.txt file"),
        QStringLiteral("Don't use Virtual Store or run as administrator one time"),
        QStringLiteral("Use the Windows decimal separator."),
        QStringLiteral("Send us your problem: ") + SupportEmail,
        Author,
        SupportEmail,
    }
        .join(QLatin1Char('\n'));
}

// Joined the same way as the help text, and likewise ending with the Author and SupportEmail
// values.
QString aboutText()
{
    using namespace ProgramInfo;
    return QStringList{
        QStringLiteral("Program Dravik"),
        QStringLiteral("Dravik"),
        QStringLiteral("Version 1 by Boussinesq for rigid square footing"),
        QStringLiteral("Revision 0 of 09/09/2017"),
        QStringLiteral("Demo with fixed q and B"),
        Author,
        SupportEmail,
    }
        .join(QLatin1Char('\n'));
}

} // namespace

void showHelp(QWidget *parent)
{
    // The title is fixed here, and the parent is passed through unchanged to showModalMessage.
    showModalMessage(parent, QMessageBox::NoIcon, QStringLiteral("Help"), helpText());
}

void showAbout(QWidget *parent)
{
    showModalMessage(parent, QMessageBox::NoIcon, QStringLiteral("About"), aboutText());
}

} // namespace InfoBoxes
