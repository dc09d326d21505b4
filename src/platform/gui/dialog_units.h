// Dialog units: the sizes of the system's dialog templates are in units of
// the dialog font, a quarter of its average character width across and an
// eighth of its height down. With the font the templates were laid out for,
// x units are 6/4 pixels and y units 13/8 pixels.
#pragma once

#include <QPoint>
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
inline QSize dlu(int x, int y)
{
    return {dluX(x), dluY(y)};
}
inline QRect dluRect(int x, int y, int w, int h)
{
    return {dluX(x), dluY(y), dluX(w), dluY(h)};
}

} // namespace ztx
