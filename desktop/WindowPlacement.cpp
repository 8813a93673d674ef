#include "WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>
#include <vector>

namespace WindowPlacement {
namespace {

// QRect's right() and bottom() are the last pixels inside it; these are one past.
int endX(const QRect &r)
{
    return r.x() + r.width();
}

int endY(const QRect &r)
{
    return r.y() + r.height();
}

QRect transposed(const QRect &r)
{
    return {r.y(), r.x(), r.height(), r.width()};
}

QList<QRect> transposed(const QList<QRect> &rects)
{
    QList<QRect> turned;
    for (const QRect &r : rects)
        turned << transposed(r);
    return turned;
}

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 covered(const QRect &window, const QList<QRect> &rects)
{
    qint64 sum = 0;
    for (const QRect &r : rects)
        sum += areaOf(window & r);
    return sum;
}

bool withinGapOf(const QRect &window, const QList<QRect> &fields, int gap)
{
    return std::any_of(fields.begin(), fields.end(), [&](const QRect &field) {
        return window.intersects(field.adjusted(-gap, -gap, gap, gap));
    });
}

// Where a window `length` long may start along one axis of [from, to): at
// either end, and touching or a gap from each span, on either side, at either
// edge. A place that keeps clear of a span, or covers least of it, is among them.
std::vector<int> starts(int from, int to, int length, const std::vector<std::pair<int, int>> &spans,
                        int gap)
{
    std::vector<int> at{from, to - length};
    for (const auto &[start, end] : spans)
        at.insert(at.end(),
                  {start - gap - length, start - length, start, end - length, end, end + gap});
    for (int &p : at)
        p = std::clamp(p, from, to - length);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

// `window` made up to `most` wide, its rows kept, within `available`: over
// no field it does not cover already, nor into the gap around one it keeps
// clear of; it grows first to the right, or first to the left.
QRect widened(const QRect &window, int most, const QRect &available, const QList<QRect> &fields,
              int gap, bool rightFirst)
{
    int low = available.x();
    int high = endX(available);
    for (const QRect &field : fields) {
        const QRect kept = field.adjusted(-gap, -gap, gap, gap);
        // Already in the gap: no nearer to the field than it is.
        const bool inGap = kept.intersects(window);
        const QRect &stop = inGap ? field : kept;
        if (stop.intersects(window) || stop.y() >= endY(window) || endY(stop) <= window.y())
            continue;
        if (endX(stop) <= window.x())
            low = std::max(low, inGap ? window.x() : endX(stop));
        else
            high = std::min(high, inGap ? endX(window) : stop.x());
    }
    const int width = std::max(window.width(), std::min(most, high - low));
    const int x =
        rightFirst ? std::min(window.x(), high - width) : std::max(low, endX(window) - width);
    return {x, window.y(), width, window.height()};
}

// `window` made up to `most` wide, then up to `most` high, growing first
// away from the main window's centre.
QRect grown(const QRect &window, QSize most, const Room &room)
{
    const QPoint centre = room.main.center();
    const QRect wide = widened(window, most.width(), room.available, room.fields, room.gap,
                               window.center().x() >= centre.x());
    return transposed(widened(transposed(wide), most.height(), transposed(room.available),
                              transposed(room.fields), room.gap, wide.center().y() >= centre.y()));
}

// Lower is better, in this order: the results covered, the fields covered,
// the gap around them entered, the size (larger first), the main window and
// the gap around it covered, the distance from the place on its right.
using Score = std::tuple<qint64, qint64, bool, qint64, qint64, int>;

Score scoreOf(const QRect &window, const Room &room)
{
    const int distance =
        std::abs(window.x() - (endX(room.main) + room.gap)) + std::abs(window.y() - room.main.y());
    return {covered(window, room.results),
            covered(window, room.fields),
            withinGapOf(window, room.fields, room.gap),
            -areaOf(window),
            covered(window, {room.main.adjusted(-room.gap, -room.gap, room.gap, room.gap)}),
            distance};
}

} // namespace

QSize mostSize(QSize available, QSize least)
{
    const QSize share(available.width() * 11 / 20, available.height() * 7 / 10);
    return share.expandedTo(least).boundedTo(available);
}

QRect place(const Room &room)
{
    const QRect &area = room.available;
    const QRect &main = room.main;
    const int gap = room.gap;
    const QSize least = room.least.boundedTo(area.size());
    const QSize most = mostSize(area.size(), least);

    // Side by side where the screen's width holds both: the room there, up
    // to the share of the screen.
    const int right = endX(area) - (endX(main) + gap);
    const int left = main.x() - gap - area.x();
    const int top = std::clamp(main.y(), area.y(), endY(area) - most.height());
    if (right >= least.width())
        return {endX(main) + gap, top, std::min(right, most.width()), most.height()};
    if (left >= least.width()) {
        const int width = std::min(left, most.width());
        return {main.x() - gap - width, top, width, most.height()};
    }

    // Over the main window, which stays where it is: some desktops (Wayland)
    // let no program place its windows, and a person who put it somewhere
    // expects it to stay there. Every place the least size may take, and
    // each grown into the room around it, judged by Score.
    std::vector<std::pair<int, int>> columns{{main.x(), endX(main)}};
    std::vector<std::pair<int, int>> rows{{main.y(), endY(main)}};
    for (const QRect &field : room.fields) {
        columns.emplace_back(field.x(), endX(field));
        rows.emplace_back(field.y(), endY(field));
    }
    QRect best;
    Score bestScore;
    bool found = false;
    for (const int x : starts(area.x(), endX(area), least.width(), columns, gap)) {
        for (const int y : starts(area.y(), endY(area), least.height(), rows, gap)) {
            const QRect smallest(QPoint(x, y), least);
            for (const QRect &window : {smallest, grown(smallest, most, room)}) {
                const Score score = scoreOf(window, room);
                if (!found || score < bestScore) {
                    best = window;
                    bestScore = score;
                    found = true;
                }
            }
        }
    }
    return best;
}

} // namespace WindowPlacement
