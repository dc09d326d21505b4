#include "view/scan_bars.h"

#include <algorithm>
#include <cmath>

namespace ztx {

int scanBarWidth(float unitWidth)
{
    const double w = double(unitWidth) + 0.999999999;
    if (!(w > 0.0))
        return 0;
    return int(std::min(w, 1.0e6));
}

int scanBarX(int mass, int firstMass, float unitWidth)
{
    const float x = float(mass - firstMass) * unitWidth + 2.0f;
    if (std::isnan(x))
        return 2;
    return int(std::trunc(std::clamp(x, -1.0e7f, 1.0e7f)));
}

bool scanVerticalGridShown(int graphWidth, int firstMass, int lastMass)
{
    const int count = lastMass - firstMass + 1;
    if (graphWidth <= 0 || count <= 0)
        return false;
    const double pitch = double(graphWidth) / double(count);
    return std::trunc(50.0 / pitch) > 2.0;
}

int levelBarHeight(double v, bool logAxis, float origin, float scale, int graphHeight)
{
    double f = v;
    if (logAxis) {
        if (!(v > 0.0))
            return 0;
        f = std::log10(v);
    }
    const double h = (f - double(origin)) * double(scale);
    if (!(h >= 0.0))
        return 0;
    if (h > double(graphHeight))
        return std::max(graphHeight, 0);
    return int(std::trunc(h));
}

std::array<std::optional<int>, 3> levelBarOffsets(const std::array<bool, 3>& present)
{
    std::array<std::optional<int>, 3> offsets{};
    int slot = 0;
    for (size_t k = 0; k < present.size(); ++k)
        if (present[k])
            offsets[k] = 15 + 35 * slot++;
    return offsets;
}

int scanListTop(int cursorLineY, bool hostLink, bool lotBlockShown, int lotLines)
{
    if (!hostLink)
        return cursorLineY + 60;
    if (!lotBlockShown)
        return cursorLineY + 65;
    return cursorLineY + 65 + 30 * lotLines;
}

} // namespace ztx
