#include "RunTableView.h"

#include "RunTable.h"
#include "WholePixelCells.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <set>

namespace {

// A typed depth wider than this many digits is cut, whole in its tooltip:
// a depth pasted from a spreadsheet (12.500000000000002) takes no room from
// the pages or the notes.
constexpr int WidestDepthDigits = 12;
// The table never asks for more than this many average characters as its least width.
constexpr int WidestTableCharacters = 80;

} // namespace

RunTableView::RunTableView(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("tableRun"));
    setAccessibleName(QStringLiteral("Depths of the last run"));
    setItemDelegate(new WholePixelCells(this));
    // Headers hidden while the table is made: a shown header is measured
    // again on each change, which costs a tenth of the window's first drawing.
    verticalHeader()->setVisible(false);
    horizontalHeader()->setVisible(false);
    setColumnCount(int(RunTable::header().size()));
    setHorizontalHeaderLabels(RunTable::header());
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(false); // Tab goes back to the page
}

void RunTableView::setRows(const QList<QStringList> &rows)
{
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            QTableWidgetItem *cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                cell->setTextAlignment(
                    (RunTable::readsFromLeft(c) ? Qt::AlignLeft : Qt::AlignRight) |
                    Qt::AlignVCenter);
                setItem(r, c, cell);
            }
            cell->setText(rows[r][c]);
        }
    }
}

int RunTableView::widthOf(const QString &text, const QFontMetrics &metrics)
{
    auto known = m_textWidths.constFind(text);
    if (known == m_textWidths.constEnd())
        known = m_textWidths.insert(text, metrics.horizontalAdvance(text));
    return *known;
}

int RunTableView::headerWidth(int column)
{
    QHeaderView *header = horizontalHeader();
    while (size_t(column) >= m_headerWidths.size()) {
        // Measured in the header's own font, as it is drawn: the header
        // would measure in bold, for sections it highlights, and loading
        // a bold font costs a seventh of the window's first drawing.
        const int c = int(m_headerWidths.size());
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        option.section = c;
        option.textAlignment = header->defaultAlignment();
        option.text = RunTable::header().value(c);
        option.fontMetrics = QFontMetrics(header->font());
        const QSize size =
            header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        if (QTableWidgetItem *item = horizontalHeaderItem(c))
            item->setSizeHint(size);
        m_headerWidths.push_back(size.width());
    }
    return m_headerWidths[size_t(column)];
}

void RunTableView::fitColumns()
{
    // The style's margins on either side of a cell's text and the grid line,
    // and a pixel either way for text laid out at a fractional pixel ratio.
    const QFontMetrics metrics(font());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int padding = 2 * margin + (showGrid() ? 1 : 0) + 2;
    if (font() != m_measuredFont || horizontalHeader()->font() != m_measuredFont) {
        m_measuredFont = font();
        m_headerWidths.clear();
        m_textWidths.clear();
    }
    const int widestDepth = widthOf(QString(WidestDepthDigits, u'0'), metrics) + padding;
    int total = 0;
    for (int c = 0; c < columnCount(); ++c) {
        int width = headerWidth(c);
        for (int r = 0; r < rowCount(); ++r) {
            QTableWidgetItem *cell = item(r, c);
            if (!cell)
                continue;
            const int needed = widthOf(cell->text(), metrics) + padding;
            width = std::max(width, c == 0 ? std::min(needed, widestDepth) : needed);
            // A depth cut short is read whole from its tooltip.
            if (c == 0)
                cell->setToolTip(needed > widestDepth ? cell->text() : QString());
        }
        setColumnWidth(c, width);
        total += width;
    }
    const int around =
        2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_widthHint = total + around;
    updateGeometry();
    setMinimumWidth(std::min(total, WidestTableCharacters * metrics.averageCharWidth()) + around);
}

std::vector<int> RunTableView::selectedRows() const
{
    std::set<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return {rows.begin(), rows.end()};
}

void RunTableView::selectOnly(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

QSize RunTableView::sizeHint() const
{
    // The layout is asked for the width the fitted columns take.
    return {m_widthHint, QTableWidget::sizeHint().height()};
}

void RunTableView::measureAnew()
{
    m_headerWidths.clear();
    m_textWidths.clear();
}
