/*
 * Maps between the two export types, the Save As dialog's filter strings and file suffixes. It
 * also completes a name whose final suffix is neither .png nor .pdf by adding the chosen type's
 * suffix.
 */
#include "ExportFormat.h"

#include <QFileInfo>

namespace ExportFormats {

QStringList nameFilters()
{
    return {QStringLiteral("PNG image (*.png)"), QStringLiteral("PDF document (*.pdf)")};
}

ExportFormat ofNameFilter(const QString &nameFilter)
{
    // Only the exact PDF filter string selects PDF. Any other string, including an empty or
    // unknown one, falls back to PNG.
    return nameFilter == nameFilters().at(1) ? ExportFormat::Pdf : ExportFormat::Png;
}

QString suffixOf(ExportFormat format)
{
    return format == ExportFormat::Pdf ? QStringLiteral("pdf") : QStringLiteral("png");
}

std::optional<ExportFormat> namedBy(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Pdf}) {
        if (suffix.compare(suffixOf(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

QString withSuffix(const QString &name, ExportFormat chosen)
{
    // A name with no dot in its last path component, or one already ending in .png or .pdf, comes
    // back unchanged. For example, "plot.v2" with PDF chosen becomes "plot.v2.pdf".
    if (!QFileInfo(name).fileName().contains(u'.') || namedBy(name))
        return name;
    // "report." means no suffix yet rather than an empty one.
    return name.endsWith(u'.') ? name + suffixOf(chosen) : name + u'.' + suffixOf(chosen);
}

} // namespace ExportFormats
