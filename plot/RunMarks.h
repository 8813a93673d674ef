#pragma once

#include "FinishedRun.h"
#include "LabelPlacement.h"
#include "LineIndex.h"
#include "PlotLook.h"

#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Canvas;
class Mirror;
class QFontMetricsF;
struct PlotFrame;

// Where a drawn depth's point lands on a page: its index in run.depths and
// its centre, mirrored right to left.
struct PointAt
{
    int depth = 0;
    QPointF centre;
};

// A drawn depth's qz label that found room, as the page writes it.
struct LabelAt
{
    int depth = 0;
    QString text;
    QRectF box;
    QFont font; // the page's, as its axes' numbers are written
    // The line joining a label set aside to its point, from the edge of the
    // point's disc; empty beside it.
    QPolygonF leader;
};

// The run's drawn depths on a page: a disc for each, its qz as Output.txt
// writes it, beside it or aside with a leader line, never on another label,
// a disc, a line of the page or what the page keeps clear; and the name of
// the range below 2·B. The page tells it its lines and boxes first, so
// that whatever is placed after them keeps off them.
class RunMarks
{
public:
    RunMarks() = default;
    // The drawn depths of `run` at the pixels `at` gives, inside `frame`'s plot.
    RunMarks(const FinishedRun &run, const PlotLook &look, const PlotFrame &frame,
             const std::function<QPointF(const RunDepth &)> &at);

    // The page's `lines` (pixels, unmirrored), which labels and claimed
    // boxes keep clear of; `owner` names them for a box that stands on its
    // own line.
    void keepOff(const std::vector<QPolygonF> &lines, int owner = LineIndex::NoOwner);
    // A box nothing placed after it may cover.
    void keepClear(const QRectF &box);
    // The first of `boxes` that is free, inside the plot and clear of every
    // disc (by `aroundPoints` more), label, leader, line and box claimed
    // before (but the lines of `standsOn`), claimed from then on; an empty
    // box where none is.
    QRectF claimFirstFree(const std::vector<QRectF> &boxes, int standsOn = LineIndex::NoOwner,
                          double aroundPoints = 0);
    // Names the range below `top` (a pixel down) at the plot's foot, where
    // the name has room there.
    void nameShading(double top, const QFontMetricsF &metrics);
    // Each point's label in the page's font, beside it or aside, with no
    // leader under a label or across another. Where not all of them fit so,
    // as many as do: the shallowest, the deepest and evenly between, those
    // of the depths in `first` (indexes in run.depths) before any other.
    void placeLabels(const PlotLook &look, const std::vector<int> &first = {});

    std::vector<PointAt> points(const Mirror &mirror) const;
    std::vector<LabelAt> labels(const Mirror &mirror) const;
    // Where the range below 2·B is named; empty where it found no room.
    QRectF shadingName(const Mirror &mirror) const;
    // The discs of the depths (indexes in run.depths) that `highlighted`
    // names are ringed.
    void drawPoints(const Canvas &canvas, const std::vector<int> &highlighted) const;
    void drawLabels(const Canvas &canvas) const;
    void drawShadingName(const Canvas &canvas) const;

private:
    // Of discs, lines (but `standsOn`'s) and claimed boxes, inside the plot.
    bool isClear(const QRectF &box, int standsOn = LineIndex::NoOwner,
                 double aroundPoints = 0) const;
    // Of labels and leaders too.
    bool isFree(const QRectF &box, int standsOn = LineIndex::NoOwner,
                double aroundPoints = 0) const;
    // Placed for the labels that `labelled` marks, or none.
    std::vector<LabelPlacement::Placed> placedFor(const std::vector<bool> &labelled,
                                                  const std::vector<QSizeF> &sizes) const;

    double m_unit = 1;
    double m_line = 0;
    double m_radius = 0;
    double m_gap = 0;
    QRectF m_plot;
    std::vector<int> m_depths; // indexes in run.depths of the drawn points
    std::vector<QPointF> m_points;
    std::vector<QString> m_texts;
    std::vector<LabelPlacement::Placed> m_placed;
    QFont m_font;
    std::vector<QRectF> m_keptClear;
    LineIndex m_lines;
    QRectF m_shadingBox;
    QStringList m_shadingLines;
};
