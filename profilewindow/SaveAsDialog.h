#pragma once

#include "ExportFormat.h"

#include <QFileDialog>

// Qt's own save dialog with the page's types, adding the chosen type's
// suffix to a name that names another before it checks the name, so that it
// asks about the file that is really written before replacing it.
class SaveAsDialog : public QFileDialog
{
public:
    // Where the dialog opens, the name it shows there and the type chosen;
    // without a folder where Qt's dialog opens by itself, without a type PNG.
    struct Place
    {
        QString folder;
        QString name;
        QString type; // a name filter
    };

    SaveAsDialog(QWidget *parent, const QString &title, const Place &place);
    // The file named and the type it is to be written as: the type its own
    // suffix names, otherwise the one chosen.
    QString path() const;
    ExportFormat format() const;
    // The folder shown, the name as typed in it and the type chosen, to open
    // again with.
    Place place() const;

    void accept() override;
};
