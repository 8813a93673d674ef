#include "ResultField.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

namespace {

// The room a line edit keeps on either side of its line of text, for the cursor.
constexpr int LineMargin = 2;

} // namespace

ResultField::ResultField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { setToolTip(text); });
}

// Where a line edit draws and clips its text: inside the frame, less the text margins.
QRect ResultField::contentsRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins());
}

// The line a line edit lays its text on, placed as it places it: centred
// by default, one pixel in from the edge when aligned to the top or bottom.
QRect ResultField::lineRect() const
{
    const QRect contents = contentsRect();
    const int height = fontMetrics().height();
    int top = contents.y() + (contents.height() - height + 1) / 2;
    if (alignment() & Qt::AlignTop)
        top = contents.y() + 1;
    else if (alignment() & Qt::AlignBottom)
        top = contents.y() + contents.height() - height - 1;
    return {contents.x() + LineMargin, top, contents.width() - 2 * LineMargin, height};
}

// A line of text laid out as a line edit lays out its own.
void ResultField::layOut(QTextLayout &layout) const
{
    layout.setFont(font());
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// A line edit keeps a pixel for the cursor after the text, and scrolls a
// text that leaves no room for it.
bool ResultField::fits(const QString &text) const
{
    QTextLayout layout(text);
    layOut(layout);
    return qRound(layout.lineAt(0).naturalTextWidth()) + 1 <= lineRect().width();
}

bool ResultField::textFits() const
{
    return fits(text());
}

int ResultField::signsThatFit() const
{
    const int sign = std::max(1, fontMetrics().horizontalAdvance(u'#'));
    int signs = std::max(1, lineRect().width() / sign);
    while (signs > 1 && !fits(QString(signs, u'#')))
        --signs;
    return signs;
}

// The signs drawn where a line edit would draw a text that fits: its panel
// and frame from the style, the signs in its font, colour and alignment.
void ResultField::paintEvent(QPaintEvent *event)
{
    if (textFits()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contentsRect());

    QTextLayout layout(QString(signsThatFit(), u'#'));
    layOut(layout);
    const QTextLine line = layout.lineAt(0);
    const QRect room = lineRect();
    const int used = qRound(line.naturalTextWidth()) + 1;
    int left = room.x();
    const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment());
    if (across & Qt::AlignRight)
        left = room.x() + room.width() - used - 1;
    else if (across & Qt::AlignHCenter)
        left = room.x() - (used - room.width()) / 2;
    const int top = room.y() - (qRound(line.ascent()) - fontMetrics().ascent());
    painter.setPen(palette().text().color());
    layout.draw(&painter, QPoint(left, top));
}
