#pragma once

// What the run's labels keep to on either page, checked by plain geometry
// written here: no leader under a label or across another, labels in depth
// order where they stand in a column, none smaller than the page's font,
// each by its own point.

#include "LeaderGeometry.h"
#include "RunMarks.h"

#include <QFontMetricsF>
#include <QStringList>
#include <map>
#include <vector>

namespace RunLabelChecks {

// Each fault of `labels` drawn for `points`, in words; `others` are the
// page's other labels and tags, which leaders may not pass under either.
// Each stands by its point unless `selected` names it; with `someLabelled`,
// at least one depth is labelled.
inline QStringList faults(const std::vector<LabelAt> &labels, const std::vector<PointAt> &points,
                          const std::vector<QRectF> &others, const QFont &pageFont,
                          const QPaintDevice *device, bool someLabelled = true,
                          const std::vector<int> &selected = {})
{
    QStringList found;
    std::map<int, QPointF> pointOf;
    for (const PointAt &point : points)
        pointOf[point.depth] = point.centre;
    const double pageHeight = QFontMetricsF(pageFont, device).height();
    for (const LabelAt &label : labels) {
        if (QFontMetricsF(label.font, device).height() < pageHeight - 1e-6)
            found << QStringLiteral("\"%1\" set smaller than the page's font").arg(label.text);
        for (qsizetype k = 1; k < label.leader.size(); ++k) {
            const QPointF a = label.leader[k - 1], b = label.leader[k];
            for (const LabelAt &other : labels) {
                if (&other == &label)
                    continue;
                if (LeaderGeometry::entersRect(a, b, other.box))
                    found
                        << QStringLiteral("the leader of %1 under %2").arg(label.text, other.text);
                for (qsizetype j = 1; j < other.leader.size(); ++j) {
                    if (&other < &label &&
                        LeaderGeometry::cross(a, b, other.leader[j - 1], other.leader[j]))
                        found << QStringLiteral("the leaders of %1 and %2 cross")
                                     .arg(label.text, other.text);
                }
            }
            for (const QRectF &box : others) {
                if (LeaderGeometry::entersRect(a, b, box))
                    found << QStringLiteral("the leader of %1 under a tag").arg(label.text);
            }
        }
    }
    // On one side of their points and level across, a deeper depth's label
    // never above a shallower one's.
    for (const LabelAt &a : labels) {
        for (const LabelAt &b : labels) {
            const QPointF pa = pointOf[a.depth], pb = pointOf[b.depth];
            const bool sameSide = (a.box.center().x() > pa.x()) == (b.box.center().x() > pb.x());
            const bool level = a.box.left() < b.box.right() && b.box.left() < a.box.right();
            if (sameSide && level && pa.y() < pb.y() && b.box.top() < a.box.top())
                found << QStringLiteral("%1, deeper, above %2").arg(b.text, a.text);
        }
    }
    // Each label by its own point: one far above or below it would read as
    // the value where it stands. A selected row's point is ringed and a lone
    // point is the only one a leader leads to: those may stand farther off.
    const double reach = 3 * QFontMetricsF(pageFont, device).lineSpacing() + 1e-6;
    for (const LabelAt &label : labels) {
        const bool ringed =
            std::find(selected.begin(), selected.end(), label.depth) != selected.end();
        if (!ringed && points.size() > 1 &&
            std::abs(label.box.center().y() - pointOf[label.depth].y()) > reach)
            found << QStringLiteral("\"%1\" stands %2 px from its point")
                         .arg(label.text)
                         .arg(std::abs(label.box.center().y() - pointOf[label.depth].y()));
    }
    if (someLabelled && !points.empty() && labels.empty())
        found << QStringLiteral("no depth labelled");
    return found;
}

} // namespace RunLabelChecks
