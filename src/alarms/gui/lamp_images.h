// The lamp images of the sensor error reports, 37 x 13 pixels: 193 the
// error lamp (a red field with "Error" in dark red) and 194 the normal lamp
// (a green field with "Normal" in black).
#pragma once

#include <QPixmap>

namespace ztx {

inline constexpr int kErrorLampBitmap = 193;
inline constexpr int kNormalLampBitmap = 194;

// The image of bitmap 193 or 194; a null pixmap for any other id.
QPixmap lampBitmap(int id);

} // namespace ztx
