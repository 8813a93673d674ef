#pragma once

#include "ExportFormat.h"

#include <QFileDialog>

// Qt's own save dialog with the page's types, adding the chosen type's
// suffix to a name that names another before it checks the name, so that it
// asks about the file that is really written before replacing it.
class SaveAsDialog : public QFileDialog
{
public:
    explicit SaveAsDialog(QWidget *parent);
    // The file named and the type it is to be written as: the type its own
    // suffix names, otherwise the one chosen.
    QString path() const;
    ExportFormat format() const;

    void accept() override;
};
