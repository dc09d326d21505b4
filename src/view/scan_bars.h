// The arithmetic of the scan spectrum picture: bar widths and places, the
// vertical grid rule, the level bars right of the graph and where the
// channel lists start below the numeric panel.
#pragma once

#include <array>
#include <optional>

namespace ztx {

// The width of every bar: the pixels per mass number rounded up.
int scanBarWidth(float unitWidth);
// Wide bars get an outline; 4 pixels or less are plain fills.
inline bool scanBarsOutlined(float unitWidth) { return unitWidth > 4.0f; }
// Picture x of the bar of mass m.
int scanBarX(int mass, int firstMass, float unitWidth);
// The vertical grid is drawn while a mass number has less than about 16.7
// pixels.
bool scanVerticalGridShown(int graphWidth, int firstMass, int lastMass);

// Height of a level bar (0..graphHeight) for a value on its axis; 0, negative
// and undefined values on a log axis give no bar.
int levelBarHeight(double v, bool logAxis, float origin, float scale, int graphHeight);
// Offsets right of the graph of the level bars of total pressure, analog
// input 1 and analog input 2: the present ones packed at 15, 50, 85.
std::array<std::optional<int>, 3> levelBarOffsets(const std::array<bool, 3>& present);

// The window y where the channel lists start: below the cursor lines, and
// below the host lot lines when they are drawn.
int scanListTop(int cursorLineY, bool hostLink, bool lotBlockShown, int lotLines);

} // namespace ztx
