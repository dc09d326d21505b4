// The sensor icon files of the equipment map: 64 x 64 Windows bitmaps of one
// bit per pixel, 4,158 bytes each. Pixel index 1 is white, index 0 the icon's
// colour; the image is written as the drawing read back into such a bitmap
// gives it, so the files match what the operator's other tools expect.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace ztx {

inline constexpr int kIconSide = 64;
inline constexpr int kIconFileBytes = 4158;

// One bit per pixel, row 0 at the top, 8 bytes a row, the leftmost pixel in
// the high bit of the row's first byte; a set bit is white (index 1).
using IconBits = std::array<quint8, kIconSide * kIconSide / 8>;

// The whole file: header, the palette with index 0 = `color` (a COLORREF,
// its bytes lowest first) and index 1 white, then the pixel area of 4,096
// bytes whose first 512 bytes hold the rows bottom first and the rest zeros.
QByteArray monoIconFile(const IconBits& bits, quint32 color);

} // namespace ztx
