#pragma once

#include <QPaintDevice>
#include <algorithm>
#include <cmath>

// Lines as whole device pixels: a pen as wide as a 96-dpi pixel rounded to
// the device's pixels, centred where it covers whole ones, so grid lines are
// all equally crisp at any scale.
class DevicePixels
{
public:
    DevicePixels(const QPaintDevice *device, double unit)
        : m_ratio(device ? std::max(device->devicePixelRatioF(), 1e-3) : 1),
          m_width(std::max(1.0, std::round(unit * m_ratio)))
    {
    }
    double pen() const { return m_width / m_ratio; }
    // One pixel of the device.
    double pixel() const { return 1 / m_ratio; }
    // Where a line of pen() width at `at` covers whole pixels.
    double line(double at) const
    {
        const double device = at * m_ratio;
        const double centred = int(m_width) % 2 ? std::floor(device) + 0.5 : std::round(device);
        return centred / m_ratio;
    }
    // The pixel edge nearest to `at`.
    double edge(double at) const { return std::round(at * m_ratio) / m_ratio; }

private:
    double m_ratio;
    double m_width;
};
