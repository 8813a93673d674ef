#pragma once

#include "FinishedRun.h"
#include "PagePicture.h"

#include <QLocale>
#include <QWidget>
#include <memory>

// A page of the profile window as a widget: it draws the run it is given in
// the window's theme, font and region, keeps its layout while its size, run,
// font, region, direction, dots per inch, pixel ratio and selection stay,
// rings the depths selected in the table and shows their labels, and tells
// which depth a click is on. Each page says what it draws and what it is called.
class PlotView : public QWidget
{
    Q_OBJECT

public:
    void setRun(const FinishedRun &run);
    const FinishedRun &run() const { return m_run; }
    // Depths (indexes in run().depths) drawn as selected, as the table's
    // selected rows are: ringed, and labelled before any other.
    void setHighlighted(const std::vector<int> &depths);
    const std::vector<int> &highlighted() const { return m_highlighted; }
    // The depth whose point is at `at` (the view's pixels), or -1.
    int depthAt(QPointF at) const;
    // How this view draws: its palette, font, region and pixel unit.
    PlotLook look() const;
    // The page as this view draws it now.
    const PagePicture &picture() const;
    // The page laid out inside other bounds, in another look (for a file,
    // with no depth first), the labels of `labelledFirst` placed before others.
    virtual std::shared_ptr<const PagePicture>
    laidOut(const QRectF &bounds, const PlotLook &look,
            const std::vector<int> &labelledFirst) const = 0;

    // What the window says of the page: its title in a PDF, the Save As
    // dialog's title and first file name, and its name where it cannot be drawn.
    struct Names
    {
        QString title;
        QString saveTitle;
        QString fileName;
        QString nameInText;
    };
    virtual Names names() const = 0;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

signals:
    // A click on a depth's point.
    void depthClicked(int depth);

protected:
    explicit PlotView(QWidget *parent);
    // Tells a screen reader what the page shows.
    virtual void describe() = 0;
    // A new run is about to be shown.
    virtual void runChanging(const FinishedRun &run) { (void)run; }

    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    FinishedRun m_run;
    std::vector<int> m_highlighted;
    struct LaidOutFor
    {
        QSize size;
        QFont font;
        QLocale locale;
        double unit = 0;
        double pixelRatio = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::vector<int> labelledFirst;
        bool operator==(const LaidOutFor &) const = default;
    };
    mutable LaidOutFor m_laidOutFor;
    mutable std::shared_ptr<const PagePicture> m_picture;
};
