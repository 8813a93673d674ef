#include "WholePixelCells.h"

#include "WholePixelText.h"

#include <QApplication>
#include <QPainter>

void WholePixelCells::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget *view = cell.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    // Some styles give a selection colours of their own, and its text with
    // them: a selected cell is the style's to draw whole. Its text still reads
    // in its own direction, as the other cells' do, at the same side.
    if (cell.state & QStyle::State_Selected) {
        cell.displayAlignment =
            QStyle::visualAlignment(cell.direction, cell.displayAlignment) | Qt::AlignAbsolute;
        cell.direction = cell.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
        return;
    }
    // The style draws the cell without its text: its background, hover and focus.
    const QString text = cell.text;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    if (text.isEmpty())
        return;
    cell.text = text;
    // The text where the style would write it, inside its margins.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view)
                          .adjusted(margin, 0, -margin, 0);
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, QPalette::Text));
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    drawOnWholePixels(*painter, box, QStyle::visualAlignment(cell.direction, cell.displayAlignment),
                      cell.fontMetrics.elidedText(text, cell.textElideMode, box.width()));
    painter->restore();
}
