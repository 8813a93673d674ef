/*
 * A line edit that paints a row of '#' signs in place of its text when the text is wider than its
 * contents area. Its text() keeps the full value, and the tooltip follows each text change.
 * paintEvent measures the text against textWidth. On overflow it creates an off-screen line edit
 * once, copies this field's font, palette, alignment, frame, margins, direction and size to it,
 * fills it with signs and renders it here.
 */
#include "ResultField.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The room a line edit keeps on either side of its text.
constexpr int TextMargin = 2;

} // namespace

ResultField::ResultField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { setToolTip(text); });
}

ResultField::~ResultField() = default;

int ResultField::textWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    return contents.width() - 2 * TextMargin;
}

bool ResultField::textFits() const
{
    return fontMetrics().horizontalAdvance(text()) <= textWidth();
}

int ResultField::signsThatFit() const
{
    // A 100-pixel width with a 7-pixel '#' gives 14 signs. The inner max guards against a zero
    // advance, and the outer max keeps at least one sign.
    return std::max(1, textWidth() / std::max(1, fontMetrics().horizontalAdvance(u'#')));
}

void ResultField::paintEvent(QPaintEvent *event)
{
    if (textFits()) {
        QLineEdit::paintEvent(event);
        return;
    }
    if (!m_signs)
        m_signs = std::make_unique<QLineEdit>();
    m_signs->setFont(font());
    m_signs->setPalette(palette());
    m_signs->setAlignment(alignment());
    m_signs->setReadOnly(isReadOnly());
    m_signs->setFrame(hasFrame());
    m_signs->setTextMargins(textMargins());
    m_signs->setLayoutDirection(layoutDirection());
    m_signs->resize(size());
    m_signs->setText(QString(signsThatFit(), u'#'));
    QPainter painter(this);
    m_signs->render(&painter);
}
