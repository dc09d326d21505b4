// Command ids of the analyser protection and the sensor unit maintenance.
#pragma once

namespace ztx {

// "&Analyzer Protect function..." of the sensor window's "&Sensor" menu.
inline constexpr int ID_ANALYSER_PROTECTION = 32883;

} // namespace ztx
