// The 16 x 16 pictures of the recipe modes, indexed by the mode byte
// (0 empty, 1 Scan, 2 Trend, 3 Analog, 4 Calibration, 5 Degas, 6 He leak).
#pragma once

#include <QIcon>

namespace ztx {

inline constexpr int kRecipeModeIcons = 7;
// An index outside 0..6 gives the empty picture.
const QIcon& recipeModeIcon(int mode);

} // namespace ztx
