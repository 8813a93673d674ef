// Writes the "Method and accuracy" table and plot of the README: the fitted K
// that Dravik uses against the exact elastic solution, for z/B from 0.1 to 4.
//   dravik_accuracy DOCS_DIR   ->  DOCS_DIR/accuracy.md, DOCS_DIR/accuracy.png
#include "Boussinesq.h"
#include "StressFactor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <functional>

namespace {

// Passes the reciprocal of z/B, so z/B = 0.5 calls StressFactor(2); the double(double) signature
// lets curve() take it like exactCentreFactor. z/B = 0 would divide by zero, but the table starts
// at 0.1 and the curves at 0.05.
double fittedK(double zOverB)
{
    return StressFactor(1 / zOverB);
}

void writeTable(const QString &path)
{
    QFile file(path);
    // qFatal ends the program, so a folder that cannot be written stops the run here rather than
    // leaving a half-written set of documents.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        qFatal("cannot write %s", qPrintable(path));
    QTextStream out(&file);
    // Markdown table header; each ---: right-aligns its column so the numbers line up.
    out << "| z/B | exact K | Dravik K | difference |\n|---:|---:|---:|---:|\n";
    for (double r :
         {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.5, 4.0}) {
        const double exact = exactCentreFactor(r);
        const double fitted = fittedK(r);
        // %+.3f always prints the sign, so a fit above the exact value reads +0.012 and one below
        // reads -0.012.
        out << QString::asprintf("| %.2f | %.3f | %.3f | %+.3f |\n", r, exact, fitted,
                                 fitted - exact);
    }
}

void writePlot(const QString &path)
{
    const QSize size(720, 440);
    const QRectF area(70, 30, 620, 350);
    const double xMax = 4, yMin = -0.4, yMax = 1.05;
    // Maps data to pixels with y flipped because image rows grow downward: x = 0 gives 70 and x =
    // 4 gives 690; y = -0.4 gives the bottom at 380, and y = 0 gives 380 - 0.4/1.45*350, about
    // 283.
    auto at = [&](double x, double y) {
        return QPointF(area.left() + x / xMax * area.width(),
                       area.bottom() - (y - yMin) / (yMax - yMin) * area.height());
    };

    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(13);
    p.setFont(font);

    p.setPen(QColor(225, 225, 225));
    // The grid starts at 0.5 because x = 0 is the frame's own edge.
    for (double x = 0.5; x <= xMax; x += 0.5)
        p.drawLine(at(x, yMin), at(x, yMax));
    // The 1.0001 bound lets the last step reach 1.0 even though repeated additions of 0.2 can
    // overshoot it slightly.
    for (double y = -0.4; y <= 1.0001; y += 0.2)
        p.drawLine(at(0, y), at(xMax, y));
    p.setPen(Qt::black);
    p.drawRect(area);
    p.drawLine(at(0, 0), at(xMax, 0));
    for (double x = 0; x <= xMax; x += 0.5)
        p.drawText(QRectF(at(x, yMin) + QPointF(-20, 4), QSizeF(40, 16)), Qt::AlignCenter,
                   QString::number(x));
    for (double y = -0.4; y <= 1.0001; y += 0.2)
        p.drawText(QRectF(at(0, y) + QPointF(-50, -8), QSizeF(44, 16)),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'f', 1));
    p.drawText(QRectF(area.left(), area.bottom() + 22, area.width(), 18), Qt::AlignCenter,
               QStringLiteral("depth below the footing base, z/B"));
    // save/restore bracket the translate and rotate, so everything drawn later uses the unrotated
    // coordinates again.
    p.save();
    p.translate(16, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-100, -9, 200, 18), Qt::AlignCenter, QStringLiteral("K = qz/q"));
    p.restore();

    // Where the fit turns negative.
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    // This position and the 2.56 in the label drawn below state the same root and must change
    // together.
    p.drawLine(at(2.5608, yMin), at(2.5608, yMax));

    auto curve = [&](const std::function<double(double)> &k, QColor colour) {
        // Both curves start at 0.05, not 0, since fittedK divides by z/B; the 1e-9 slack keeps x =
        // 4 after 0.01 steps add up rounding error.
        QPainterPath path(at(0.05, k(0.05)));
        for (double x = 0.06; x <= xMax + 1e-9; x += 0.01)
            path.lineTo(at(x, k(x)));
        p.setPen(QPen(colour, 2.5));
        p.drawPath(path);
    };
    curve(exactCentreFactor, QColor(30, 90, 200));
    curve(fittedK, QColor(210, 40, 40));

    // The legend repeats the two curve colours by hand, so they must stay in step with the calls
    // above.
    const QPointF legend(area.right() - 250, area.top() + 16);
    p.setPen(QPen(QColor(30, 90, 200), 2.5));
    p.drawLine(legend, legend + QPointF(30, 0));
    p.setPen(QPen(QColor(210, 40, 40), 2.5));
    p.drawLine(legend + QPointF(0, 20), legend + QPointF(30, 20));
    p.setPen(Qt::black);
    p.drawText(legend + QPointF(38, 5), QStringLiteral("exact elastic (Boussinesq)"));
    p.drawText(legend + QPointF(38, 25), QStringLiteral("Dravik's fitted K"));
    p.drawText(at(2.6, 0.75), QStringLiteral("K < 0 beyond z = 2.56 B"));
    p.end();

    // QImage picks the file format from the path's .png suffix.
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    // Defaults to the offscreen platform so the tool runs with no display, while an explicit
    // QT_QPA_PLATFORM is still respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication must exist before QPainter can draw text with fonts.
    QGuiApplication app(argc, argv);
    // With no argument the folder is docs, relative to the working directory; it is not created
    // here, so a missing folder stops the run in writeTable.
    const QDir docs(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs"));
    writeTable(docs.filePath(QStringLiteral("accuracy.md")));
    writePlot(docs.filePath(QStringLiteral("accuracy.png")));
    return 0;
}
