#pragma once

#include "ProfileDrawing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The profile as a file: a PNG of the window at twice its size, or one A4
// landscape PDF page with the plot as vector drawing and the run's table.
namespace ProfileExport {

enum class Format { Png, Pdf };

// The file types the Save As dialog offers, PNG first.
QStringList nameFilters();
Format formatOf(const QString &nameFilter);
// The name with the type's suffix added where it has none of its own.
QString withSuffix(const QString &path, Format format);

QByteArray png(QWidget *window);
QByteArray pdf(const ProfileRun &run, const ProfileLook &look, const QStringList &header,
               const QList<QStringList> &rows);

} // namespace ProfileExport
