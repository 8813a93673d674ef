#include "SaveAsDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

SaveAsDialog::SaveAsDialog(QWidget *parent, const QString &title, const Place &place)
    : QFileDialog(parent)
{
    setWindowTitle(title);
    setAcceptMode(QFileDialog::AcceptSave);
    setNameFilters(ExportFormats::nameFilters());
    if (!place.type.isEmpty())
        selectNameFilter(place.type);
    // The dialog completes a bare name with the chosen type's suffix before
    // it looks for a file of that name, so it asks before replacing it.
    setDefaultSuffix(ExportFormats::suffixOf(ExportFormats::ofNameFilter(selectedNameFilter())));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString &filter) {
        setDefaultSuffix(ExportFormats::suffixOf(ExportFormats::ofNameFilter(filter)));
    });
    if (!place.folder.isEmpty())
        setDirectory(place.folder);
    selectFile(place.name);
}

QString SaveAsDialog::path() const
{
    const QStringList chosen = selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

ExportFormat SaveAsDialog::format() const
{
    return ExportFormats::namedBy(path()).value_or(
        ExportFormats::ofNameFilter(selectedNameFilter()));
}

SaveAsDialog::Place SaveAsDialog::place() const
{
    return {directory().absolutePath(), directory().relativeFilePath(path()), selectedNameFilter()};
}

void SaveAsDialog::accept()
{
    // A name with a suffix of another type gets the chosen one added in the
    // name field, where Qt's dialog then checks it: Qt has no other place to
    // amend a name before it asks about replacing the file. A native dialog
    // has checked its own name already, and has no such field shown: that
    // name is the one written.
    auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QStringList chosen = selectedFiles();
    if (name && name->isVisible() && chosen.size() == 1 && !QFileInfo(chosen[0]).isDir())
        name->setText(ExportFormats::withSuffix(name->text(),
                                                ExportFormats::ofNameFilter(selectedNameFilter())));
    QFileDialog::accept();
}
