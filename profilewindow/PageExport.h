#pragma once

#include "PagePicture.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A page of the profile window as a file: a PNG of its picture beside the
// run's whole table, at twice its size, or A4 landscape PDF pages with the
// picture as vector drawing and the table, continued on further pages where
// it is long.
namespace PageExport {

// The page laid out inside the bounds given, in the look given.
using LaidOut =
    std::function<std::shared_ptr<const PagePicture>(const QRectF &bounds, const PlotLook &look)>;

// The picture at `plotSize` (the look's pixels), or as tall as the table
// beside it where that is taller, at twice that size and saying so in its
// dots per metre.
QByteArray png(const LaidOut &page, const PlotLook &look, QSizeF plotSize,
               const QStringList &header, const QList<QStringList> &rows);
// The picture and the table on A4 landscape pages titled `title`; a page
// the table goes on to starts with `heading` (what the page shows, q and B),
// and every page ends with "page N of M".
QByteArray pdf(const LaidOut &page, const QString &title, const QString &heading,
               const PlotLook &look, const QStringList &header, const QList<QStringList> &rows);

} // namespace PageExport
