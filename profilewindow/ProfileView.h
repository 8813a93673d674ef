#pragma once

#include "PlotView.h"
#include "ProfilePicture.h"

// The profile page: qz against depth for the run it is given, and what a
// screen reader hears of it.
class ProfileView : public PlotView
{
    Q_OBJECT

public:
    explicit ProfileView(QWidget *parent = nullptr);

    std::shared_ptr<const PagePicture>
    laidOut(const QRectF &bounds, const PlotLook &look,
            const std::vector<int> &labelledFirst) const override;
    // The same, as the profile's picture: where values land in it.
    std::shared_ptr<const ProfilePicture>
    pictureIn(const QRectF &bounds, const PlotLook &look,
              const std::vector<int> &labelledFirst = {}) const;
    Names names() const override;
    // Where values land in the view, in its own pixels, unmirrored.
    ProfilePlot::Mapping mapping() const;

protected:
    void describe() override;
};
