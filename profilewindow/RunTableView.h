#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTableWidget>
#include <vector>

// The run's table beside the pages: its cells written as the pages write
// numbers, each column as wide as its texts (a long typed depth cut, whole
// in its tooltip), rows selected whole.
class RunTableView : public QTableWidget
{
public:
    explicit RunTableView(QWidget *parent);

    // The rows of a run; items are kept where the rows are the same, so a new
    // region rewrites their texts and leaves the selection as it was.
    void setRows(const QList<QStringList> &rows);
    // Fits the columns to their texts and the table's least width to them.
    void fitColumns();
    // Forgets the widths measured: another style measures its headers anew.
    void measureAnew();
    // The rows with a cell selected, in order, each once.
    std::vector<int> selectedRows() const;
    // Selects a row alone and shows it.
    void selectOnly(int row);

    QSize sizeHint() const override;

private:
    int widthOf(const QString &text, const QFontMetrics &metrics);
    int headerWidth(int column);

    int m_widthHint = 0;
    // Widths measured, kept while the table's font is the same: the window
    // is fitted several times as it opens.
    QFont m_measuredFont;
    std::vector<int> m_headerWidths;
    QHash<QString, int> m_textWidths;
};
