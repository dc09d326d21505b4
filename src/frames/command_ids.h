// Command ids of the main window's bars and menus that the application object
// handles.
#pragma once

#include "calibration/calibration_command_ids.h"
#include "view/view_command_ids.h"
// The analyser protection and the sensor unit maintenance.
#include "calibration/maintenance_command_ids.h"

#include <array>

namespace ztx {

inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PAGE_SETUP = 32841;
inline constexpr int ID_EDIT_RECIPE = 32808;
inline constexpr int ID_SET_GAS_NAME = 32865;
inline constexpr int ID_SET_GAS_DEFINITIONS = 32947;
inline constexpr int ID_SET_PRESSURE_UNIT = 32861;
inline constexpr int ID_FILE_OPEN_COMBINE = 32921;
inline constexpr int ID_EQP_MAP = 32928;
inline constexpr int ID_SET_AR_COEF = 32877;
inline constexpr int ID_COM_IP_ADDRESS = 32807;
inline constexpr int ID_ANALOG_INPUT = 32816;
inline constexpr int ID_ANALOG_OUT = 32858;
inline constexpr int ID_ANALOG_OUT2 = 32890;
inline constexpr int ID_COMM_LOG_SETTING = 32860;
inline constexpr int ID_PLC_DM = 32886;
inline constexpr int ID_PASSWORD = 32923;
inline constexpr int ID_CHANNEL_BAR = 32954;
inline constexpr int ID_ONLY_GRAPH_BUTTON = 32960;
inline constexpr int ID_AUTO_MASS_CALIBRATION = 32948;

// Commands of a sensor window (its bars and menu 129).
inline constexpr int ID_SENSOR_SETTING = 32771;
inline constexpr int ID_CONTROL_PANEL = 32772;
inline constexpr int ID_DISPLAY_SETTING = 32786;
inline constexpr int ID_Y_LINEAR = 32789;
inline constexpr int ID_Y_LOG = 32790;
inline constexpr int ID_RECIPE_SCAN = 32795;
inline constexpr int ID_RECIPE_TREND = 32796;
inline constexpr int ID_RECIPE_ANALOG = 32797;
inline constexpr int ID_RECIPE_CALIB = 32823;
inline constexpr int ID_RECIPE_DEGAS = 32824;
inline constexpr int ID_RECIPE_HE_LEAK = 32862;
inline constexpr int ID_TOGGLE_DISPLAY_BAR = 32799;
inline constexpr int ID_TOGGLE_CONTROL_BAR = 32800;
inline constexpr int ID_TOGGLE_RECIPE_BAR = 32801;
inline constexpr int ID_TOGGLE_TOOLS_BAR = 32867;
inline constexpr int ID_TOGGLE_MODE_BAR = 32875;
inline constexpr int ID_INPUT_COMMENT = 32842;
inline constexpr int ID_ERR_WARN_DISPLAY = 32843;
inline constexpr int ID_TP_INTERLOCK = 32844;
inline constexpr int ID_TP_SETPOINT = 32845;
inline constexpr int ID_FILAMENT_ON_OFF = 32846;
inline constexpr int ID_MES_START_STOP = 32847;
inline constexpr int ID_HE_CALIB_INITIAL = 32855;
inline constexpr int ID_HE_CALIB_CONDITIONS = 32856;
inline constexpr int ID_ANALOG_OUT_WINDOW = 32859;
inline constexpr int ID_BACKGROUND = 32863;
inline constexpr int ID_INTEGRATE = 32864;
inline constexpr int ID_ANY_MASS = 32869;
inline constexpr int ID_FC_SENSITIVITY = 32871;
inline constexpr int ID_SEM_INTERLOCK = 32872;
inline constexpr int ID_LOCAL_MODE = 32873;
inline constexpr int ID_REMOTE_MODE = 32874;
inline constexpr int ID_MEASUREMENT_MODE = 32876;
inline constexpr int ID_EDPMS_SETTING = 32878;
inline constexpr int ID_TP_COEFFICIENT = 32881;
inline constexpr int ID_ANALOG_OUT2_WINDOW = 32889;
inline constexpr int ID_BASELINE_TREND = 32896;
inline constexpr int ID_SENSOR_UNIT_MAINT = 32916;
inline constexpr int ID_OPTIONAL_IP = 32920;
inline constexpr int ID_BASELINE_SCAN = 32950;
inline constexpr int ID_FILE_SAVE_AS = 57604;

// The Recipe bar's button of each recipe kind 1..6 (one check group).
inline constexpr std::array<int, 7> kRecipeKindButtons = {0,
                                                          ID_RECIPE_SCAN,
                                                          ID_RECIPE_TREND,
                                                          ID_RECIPE_ANALOG,
                                                          ID_RECIPE_CALIB,
                                                          ID_RECIPE_DEGAS,
                                                          ID_RECIPE_HE_LEAK};

// The bars of a sensor window.
inline constexpr int IDR_DISPLAYBAR = 158;
inline constexpr int IDR_RECIPEBAR = 160;
inline constexpr int IDR_TOOLSBAR = 257;
inline constexpr int IDR_MODEBAR = 259;
inline constexpr int IDD_SENSOR_CONTROL_BAR = 103;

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
