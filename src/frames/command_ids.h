// Command ids of the main window's bars and menus that the application object
// handles.
#pragma once

#include <array>

namespace ztx {

inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT_DIRECT = 57608;
inline constexpr int ID_FILE_PAGE_SETUP = 32841;
inline constexpr int ID_EDIT_RECIPE = 32808;
inline constexpr int ID_SET_GAS_NAME = 32865;
inline constexpr int ID_SET_GAS_DEFINITIONS = 32947;
inline constexpr int ID_SET_PRESSURE_UNIT = 32861;
inline constexpr int ID_FILE_OPEN_COMBINE = 32921;
inline constexpr int ID_EQP_MAP = 32928;
inline constexpr int ID_SET_AR_COEF = 32877;
inline constexpr int ID_ANALOG_INPUT = 32816;
inline constexpr int ID_ANALOG_OUT = 32858;
inline constexpr int ID_ANALOG_OUT2 = 32890;
inline constexpr int ID_COMM_LOG_SETTING = 32860;
inline constexpr int ID_PLC_DM = 32886;
inline constexpr int ID_PASSWORD = 32923;
inline constexpr int ID_CHANNEL_BAR = 32954;
inline constexpr int ID_ONLY_GRAPH_BUTTON = 32960;
inline constexpr int ID_AUTO_MASS_CALIBRATION = 32948;

// The connection buttons of sensors 1..32 on the sensor connection tool bar.
inline constexpr std::array<int, 33> kSensorButtonIds = {
    0,     32784, 32785, 32804, 32805, 32851, 32852, 32853, 32854, 32906, 32907,
    32908, 32909, 32910, 32911, 32912, 32913, 32929, 32930, 32931, 32932, 32933,
    32934, 32935, 32936, 32937, 32938, 32939, 32940, 32941, 32942, 32943, 32944,
};
// The buttons of sensors 1..32 on the channel bar.
inline constexpr int kFirstChannelButtonId = 2549;
inline constexpr int kLastChannelButtonId = 2580;

// The sensor of a connection or channel button; 0 for any other id.
constexpr int sensorOfButton(int id)
{
    if (id >= kFirstChannelButtonId && id <= kLastChannelButtonId)
        return id - kFirstChannelButtonId + 1;
    for (int n = 1; n <= 32; ++n)
        if (kSensorButtonIds[size_t(n)] == id)
            return n;
    return 0;
}

} // namespace ztx
