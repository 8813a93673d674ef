/*
 * A PlotView page for the profile of qz against depth: it lays out its picture through
 * ProfilePicture::laidOut for the current run, gives its names and how values map into the view,
 * and writes what a screen reader hears. The description lists each depth of the run with its qz,
 * then the depths where the exact elastic qz falls to given shares of q.
 */
#include "ProfileView.h"

#include "AxisNumbers.h"
#include "NumberPatterns.h"

ProfileView::ProfileView(QWidget *parent) : PlotView(parent)
{
    setObjectName(QStringLiteral("ProfileView"));
    setAccessibleName(QStringLiteral("Profile of qz against depth"));
    // Called while the object is being built, so this resolves to ProfileView's own describe() and
    // the view has a description from the start.
    describe();
}

std::shared_ptr<const PagePicture> ProfileView::laidOut(const QRectF &bounds, const PlotLook &look,
                                                        const std::vector<int> &labelledFirst) const
{
    // The profile picture passes as the generic page picture; pictureIn keeps the profile type for
    // callers that need its mapping.
    return pictureIn(bounds, look, labelledFirst);
}

std::shared_ptr<const ProfilePicture>
ProfileView::pictureIn(const QRectF &bounds, const PlotLook &look,
                       const std::vector<int> &labelledFirst) const
{
    return ProfilePicture::laidOut(bounds, run(), look, labelledFirst);
}

PlotView::Names ProfileView::names() const
{
    return {QStringLiteral("Stress Profile"), QStringLiteral("Save Profile As"),
            QStringLiteral("profile.png"), QStringLiteral("profile")};
}

ProfilePlot::Mapping ProfileView::mapping() const
{
    // The picture this view lays out is the profile's.
    return static_cast<const ProfilePicture &>(picture()).mapping();
}

void ProfileView::describe()
{
    // From the widget's locale, so the spoken numbers use the same digits and signs as the run's
    // table.
    const NumberSymbols symbols = NumberSymbols::of(locale());
    QStringList depths;
    for (const RunDepth &depth : run().depths) {
        QString said = QStringLiteral("z %1 m: qz %2 kN/m²")
                           .arg(depth.row.depthText.trimmed(),
                                formatNumber(depth.row.qz, NumberPattern::Fixed2, symbols));
        // A drawn depth gets no remark; only the two left-out cases are marked.
        if (depth.place == RunDepth::Place::NotPositive)
            said += QStringLiteral(" (not drawn)");
        else if (depth.place == RunDepth::Place::BelowPlot)
            said += QStringLiteral(" (off the plot)");
        depths << said;
    }
    QString curves = QStringLiteral(
        "Dravik's qz and the exact elastic solution against depth; below 2·B the method is "
        "not for use.");
    // Where the footing's load fades out, as borings and settlements are taken to reach.
    QStringList influence;
    // Each influence fraction is a share of one, read out as a percent.
    for (const ProfilePicture::Influence &depth : ProfilePicture::influenceOf(run().B))
        influence << QStringLiteral("%1 % of q at %2 m")
                         .arg(AxisNumbers::text(depth.fraction * 100, symbols),
                              formatNumber(depth.z, NumberPattern::Fixed2, symbols));
    curves += QStringLiteral(" Depth of influence, where the exact elastic qz falls to: ") +
              influence.join(QStringLiteral(", ")) + u'.';
    // With no depths, only the curves and influence are described, followed by "No run yet."
    setAccessibleDescription(depths.isEmpty() ? curves + QStringLiteral(" No run yet.")
                                              : curves + QStringLiteral(" The last run: ") +
                                                    depths.join(QStringLiteral("; ")) + u'.');
}
