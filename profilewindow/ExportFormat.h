#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The types a page is saved as, and how a file's name says which.
enum class ExportFormat { Png, Pdf };

namespace ExportFormats {

// The file types the Save As dialog offers, PNG first, and the type of one.
QStringList nameFilters();
ExportFormat ofNameFilter(const QString &nameFilter);
QString suffixOf(ExportFormat format);
// The type a name's own suffix names (.png or .pdf in any case), if any.
std::optional<ExportFormat> namedBy(const QString &path);
// A name whose suffix is neither .png nor .pdf with the chosen type's suffix
// added; a name without any suffix is left to the dialog's default suffix.
QString withSuffix(const QString &name, ExportFormat chosen);

} // namespace ExportFormats
