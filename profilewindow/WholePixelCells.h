#pragma once

#include <QStyledItemDelegate>

// The run's table draws its cells as the style does, but writes their texts
// with glyphs on whole device pixels, as the plot beside it does: the digits
// the plot has drawn are then taken from the font's cache. Selected cells
// the style draws whole, in the colours it gives a selection.
class WholePixelCells : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
