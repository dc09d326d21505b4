// The dialog units of the system's window templates, in pixels: x * 6 / 4
// and y * 13 / 8, the one conversion every dialog with given sizes uses.
#pragma once

#include <QRect>
#include <QSize>

namespace ztx {

constexpr int dluX(int x)
{
    return x * 6 / 4;
}
constexpr int dluY(int y)
{
    return y * 13 / 8;
}
// A control's rectangle (x, y, width, height) of a template.
inline QRect dlu(int x, int y, int width, int height)
{
    return QRect(dluX(x), dluY(y), dluX(width), dluY(height));
}
// A template's size.
inline QSize dlu(int width, int height)
{
    return QSize(dluX(width), dluY(height));
}

} // namespace ztx
