// Dialog templates are laid out in dialog units; the windows are built in
// pixels. One conversion for every dialog of the program, at the base units
// of the 8-point dialog font the templates were made with: 4 horizontal
// units are 6 pixels, 8 vertical units are 13 pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace ztx {

constexpr int dluToPixelsX(int x)
{
    return x * 6 / 4;
}
constexpr int dluToPixelsY(int y)
{
    return y * 13 / 8;
}

// A template rectangle (left, top, width, height in dialog units) in pixels.
constexpr QRect dialogRect(int x, int y, int width, int height)
{
    return QRect(dluToPixelsX(x), dluToPixelsY(y), dluToPixelsX(width), dluToPixelsY(height));
}
constexpr QSize dialogSize(int width, int height)
{
    return QSize(dluToPixelsX(width), dluToPixelsY(height));
}

} // namespace ztx
