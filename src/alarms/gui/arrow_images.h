// The arrows of the alarm windows: the four 15 x 20 images of the scan lamp
// window's page buttons, and the small arrows painted under the column
// headings of the lamp windows and the threshold dialogs.
#pragma once

#include <QPixmap>

class QPainter;
class QPalette;

namespace ztx {

// The page buttons by id: 1031 two up arrows, 1032 one up, 1033 one down,
// 1034 two down.
inline constexpr int kPageUpFar = 1031;
inline constexpr int kPageUp = 1032;
inline constexpr int kPageDown = 1033;
inline constexpr int kPageDownFar = 1034;

// The image of a page button in the palette's face and button-text colours;
// a null pixmap for another id.
QPixmap pageArrowImage(int buttonId, const QPalette& palette);

// A heading arrow with its shaft at x, in the painter's pen colour: down
// from y 17 to a point at y 27, or up from y 27 to a point at y 17, each
// moved down by yOffset.
void drawHeadingArrow(QPainter& painter, int x, bool up, int yOffset = 0);

} // namespace ztx
