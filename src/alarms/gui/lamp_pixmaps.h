// The five lamp images of the Error & Warning windows: 11 x 11 squares of
// one colour each, made in code once and shared by every window.
#pragma once

#include "alarms/lamp_states.h"

#include <QPixmap>

namespace ztx {

inline constexpr int kLampImageSize = 11;

const QPixmap& lampPixmap(LampImage image);

} // namespace ztx
