#pragma once

#include "FinishedRun.h"
#include "LabelPlacement.h"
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
    QFont font; // the page's, or smaller where labels crowd
    // The line joining a label set aside to its point, from the edge of the
    // point's disc; empty beside it.
    QPolygonF leader;
};

// The run's drawn depths on a page: a disc for each, its qz as Output.txt
// writes it, beside it or aside with a leader line, never on another label,
// a disc or what the page keeps clear; and the name of the range below 2·B.
class RunMarks
{
public:
    RunMarks() = default;
    // The drawn depths of `run` at the pixels `at` gives, inside `frame`'s plot.
    RunMarks(const FinishedRun &run, const PlotLook &look, const PlotFrame &frame,
             const std::function<QPointF(const RunDepth &)> &at);

    // The first of `boxes` that is free, inside the plot and clear of every
    // disc, label, leader and box claimed before, claimed from then on; an
    // empty box where none is.
    QRectF claimFirstFree(const std::vector<QRectF> &boxes);
    // Names the range below `top` (a pixel down) at the plot's foot, where
    // the name has room there.
    void nameShading(double top, const QFontMetricsF &metrics);
    // Each point's label, beside it or aside; where some find no room, all
    // are set smaller, down to two thirds of the page's font, and only then
    // may leaders tangle.
    void placeLabels(const PlotLook &look);

    std::vector<PointAt> points(const Mirror &mirror) const;
    std::vector<LabelAt> labels(const Mirror &mirror) const;
    // The discs of the depths (indexes in run.depths) that `highlighted`
    // names are ringed.
    void drawPoints(const Canvas &canvas, const std::vector<int> &highlighted) const;
    void drawLabels(const Canvas &canvas) const;
    void drawShadingName(const Canvas &canvas) const;

private:
    bool isClear(const QRectF &box) const; // of discs and claimed boxes, inside the plot
    bool isFree(const QRectF &box) const;  // of labels and leaders too
    void keepClear(const QRectF &box);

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
    QRectF m_shadingBox;
    QStringList m_shadingLines;
};
