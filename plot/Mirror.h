#pragma once

#include <QRectF>
#include <QTransform>

// Right to left, a picture is mirrored as a Qt window mirrors: the depth
// axis on the right. Texts keep their own reading order and are only placed
// mirrored.
class Mirror
{
public:
    Mirror(const QRectF &bounds, bool on) : m_on(on), m_sum(bounds.left() + bounds.right()) {}
    QRectF rect(const QRectF &r) const
    {
        return m_on ? QRectF(m_sum - r.right(), r.top(), r.width(), r.height()) : r;
    }
    Qt::Alignment align(Qt::Alignment a) const
    {
        Qt::Alignment horizontal = a & Qt::AlignHorizontal_Mask;
        if (m_on && horizontal == Qt::AlignLeft)
            horizontal = Qt::AlignRight;
        else if (m_on && horizontal == Qt::AlignRight)
            horizontal = Qt::AlignLeft;
        return horizontal | (a & Qt::AlignVertical_Mask) | Qt::AlignAbsolute;
    }
    QTransform transform() const { return m_on ? QTransform(-1, 0, 0, 1, m_sum, 0) : QTransform(); }

private:
    bool m_on;
    double m_sum;
};
