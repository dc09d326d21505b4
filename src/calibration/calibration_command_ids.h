// The command ids of the calibration folder's document commands; the
// sensor window's menu (frames/command_ids.h) takes them from here.
#pragma once

namespace ztx {

// The mass-number calibration: the calibration file and the send of the
// table.
inline constexpr int ID_SAVE_CALIBRATION_DATA = 32830;
inline constexpr int ID_OPEN_CALIBRATION_DATA = 32831;
inline constexpr int ID_SEND_CALIBRATION_DATA = 32832;

} // namespace ztx
