#pragma once

#include "BulbPicture.h"
#include "PlotView.h"

#include <memory>

// The pressure bulb page: the section below the footing for the run it is
// given, its isobars worked out when it is first drawn and kept while the
// section stays.
class BulbView : public PlotView
{
    Q_OBJECT

public:
    explicit BulbView(QWidget *parent = nullptr);

    // The section of the current run, worked out now if it was not yet.
    const BulbPicture::Section &section() const;
    // Whether the section has been worked out (it is not before it is shown).
    bool hasSection() const { return m_section != nullptr; }

    std::shared_ptr<const PagePicture>
    laidOut(const QRectF &bounds, const PlotLook &look,
            const std::vector<int> &labelledFirst) const override;
    // The same, as the bulb's picture: its scale, its isobars' labels.
    std::shared_ptr<const BulbPicture> pictureIn(const QRectF &bounds, const PlotLook &look,
                                                 const std::vector<int> &labelledFirst = {}) const;
    Names names() const override;
    // The profile's least room, and the legend's lines under the
    // section, which would otherwise come out of the section's height.
    QSize minimumSizeHint() const override;

protected:
    void describe() override;
    void runChanging(const FinishedRun &run) override;
    void showEvent(QShowEvent *event) override;

private:
    mutable std::shared_ptr<const BulbPicture::Section> m_section;
};
