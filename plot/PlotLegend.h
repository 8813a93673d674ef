#pragma once

#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class Canvas;
class QFontMetricsF;
struct PlotFrame;

// A page's legend below its plot: for each entry a sample, a stretch of the
// line it names or the run's disc, then the name, the entries flowing into
// as many rows as the page's width needs.
class PlotLegend
{
public:
    // What an entry's sample shows, in colours taken from the palette it is
    // drawn with, so that a theme changes no place.
    struct Sample
    {
        enum class Colour { Method, Elastic };
        Colour colour = Colour::Method;
        bool disc = false; // the run's disc rather than a line
        Qt::PenStyle style = Qt::SolidLine;
        double width = 2; // in units; 0 for a device pixel
    };
    struct Entry
    {
        Sample sample;
        QString name;
    };

    PlotLegend() = default;
    // The entries laid out in `frame`'s measures within `width`; placed at
    // the top left `at` once the page knows where its plot ends.
    PlotLegend(const std::vector<Entry> &entries, const QFontMetricsF &metrics,
               const PlotFrame &frame, double width);
    double height() const { return m_height; }
    void moveTo(QPointF at);

    // A sample's line as `canvas` draws it.
    static QPen penOf(const Sample &sample, const Canvas &canvas);
    void draw(const Canvas &canvas) const;

private:
    struct Placed
    {
        Sample sample;
        QStringList lines; // the name, wrapped by words
        QPointF at;        // the top left of the sample's row
    };
    std::vector<Placed> m_entries;
    double m_height = 0;
    double m_sample = 0; // the sample's length
    double m_line = 0;
    double m_unit = 1;
    double m_radius = 0;
    double m_room = 0; // the names' width
};
