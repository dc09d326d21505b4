// The drawing rules of the system's window painting that pictures drawn here
// must keep to be exact to the pixel: a line is one pixel wide, without
// smoothing, and its end point is not painted (so lines drawn end to start
// meet without a doubled pixel).
#pragma once

#include <QPoint>

#include <vector>

class QPainter;

namespace ztx {

// The pixels of the line from `from` to `to`, the end point left out.
std::vector<QPoint> gdiLinePixels(QPoint from, QPoint to);
// Paints them in the painter's pen colour.
void drawGdiLine(QPainter& painter, QPoint from, QPoint to);

} // namespace ztx
