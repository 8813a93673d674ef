#pragma once

#include "ProfileDrawing.h"

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QFontMetricsF;

// The profile or the pressure bulb as a file: a PNG of the picture beside
// the run's whole table, at twice its size, or A4 landscape PDF pages with the
// picture as vector drawing and the table, continued on further pages where
// it is long.
namespace ProfileExport {

enum class Format { Png, Pdf };

// The file types the Save As dialog offers, PNG first.
QStringList nameFilters();
Format formatOf(const QString &nameFilter);
QString suffixOf(Format format);
// The type a name's own suffix names (.png or .pdf in any case), if any.
std::optional<Format> typeSuffix(const QString &path);
// The type a name asks for by its own suffix (.png or .pdf in any case),
// otherwise the type chosen in the dialog.
Format formatFor(const QString &path, Format chosen);
// A name whose suffix is neither .png nor .pdf with the chosen type's suffix
// added; a name without any suffix is left to the dialog's default suffix.
QString withSuffix(const QString &name, Format chosen);

// The table as drawn into a file: each column as wide as its widest cell or
// header word, with a gap of its own.
struct TableMetrics
{
    QList<double> widths; // the columns, each with its gap
    double gap = 0;
    double rowHeight = 0;
    double rule = 0; // the line under the header
    double width() const;
    double heightOf(qsizetype rows) const { return (rows + 1) * rowHeight + rule; }
};
// At most `room` wide when it is given: the widest column then gives way
// and its longest cells are shortened.
TableMetrics measureTable(const QFontMetricsF &metrics, const QStringList &header,
                          const QList<QStringList> &rows, double unit, double room = 0);
// The header, then rows [from, to), their top left at `at`, in the look's
// font and colours. Gives the bottom of what was drawn.
double drawTable(QPainter &painter, QPointF at, const TableMetrics &table,
                 const QStringList &header, const QList<QStringList> &rows, qsizetype from,
                 qsizetype to, const ProfileLook &look);

// A page of the window as drawn into a file: the picture inside the bounds
// given, in the look given.
using Picture = std::function<void(QPainter &, const QRectF &, const ProfileLook &)>;

// The picture at `plotSize` (the look's pixels) and the table beside it, at
// twice that size and saying so in its dots per metre.
QByteArray png(const Picture &picture, const ProfileLook &look, QSizeF plotSize,
               const QStringList &header, const QList<QStringList> &rows);
// The picture and the table on A4 landscape pages titled `title`.
QByteArray pdf(const Picture &picture, const QString &title, const ProfileLook &look,
               const QStringList &header, const QList<QStringList> &rows);

// Qt's own save dialog with the profile's types, adding the chosen type's
// suffix before it checks the name, so that it asks about the file that is
// really written before replacing it.
class SaveDialog : public QFileDialog
{
public:
    explicit SaveDialog(QWidget *parent);
    void accept() override;
};

} // namespace ProfileExport
