// The application profile as the start-up reads it: sections "General",
// "Print", "Color", "Color_forScan_TrendGraph", "Bold_Color_forScan_TrendGraph"
// and "Sensor%d". The main frame writes these keys back in the same formats;
// the defaults here are the values used when a key is missing.
#pragma once

#include "settings/program_settings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

using COLORREF = quint32; // 0x00BBGGRR, red in the low byte

inline constexpr int kColorChannels = 20;
inline constexpr int kUserColors = 16;
inline constexpr int kPlcColors = 13;
inline constexpr int kTrendColorSlots = 409;

// `ColorTable`; ch[1..20] are the trend channels.
struct ColorTable
{
    std::array<COLORREF, kColorChannels + 1> ch{};
    COLORREF Total = 0;
    COLORREF analog1 = 0;
    COLORREF analog2 = 0;
    COLORREF Back = 0;
    COLORREF Grid = 0;
    COLORREF Mark = 0;
    COLORREF CalibP = 0;
    COLORREF LotBackColor = 0;
    COLORREF Bar = 0;
    COLORREF Cursor = 0;
    COLORREF Measure = 0;
    COLORREF Calibrate = 0;
    std::array<COLORREF, kUserColors> user{};
    std::array<COLORREF, kPlcColors> Plc{};
};

// The default colour of trend channel 1..20.
COLORREF defaultChannelColor(int channel);
ColorTable defaultColorTable();

// `TrendGraphColorSlots`: slots 1..409.
struct TrendGraphColorSlots
{
    std::array<COLORREF, kTrendColorSlots + 1> color{};
    std::array<qint32, kTrendColorSlots + 1> bold{};
};

struct GeneralSettings
{
    qint32 PlcAdr = 0;
    qint32 Zoomed = 1;
    qint32 ComPort = 0;
    qint32 BaudRate = 0;
    qint32 PeakSearch = 1;
    qint32 StartUpDialog = 1;
    qint32 RecipeSelect = 1;
    qint32 ChamberSystem = 0;
    std::array<qint32, 4> RcpListCol{40, 80, 150, 100};
    qint32 ArCoef = 0;
    qint32 Splash = 1;
};

struct PrintSettings
{
    qint32 MarginLeft = 1000; // 1/1000 inch
    qint32 MarginTop = 1000;
    qint32 MarginRight = 1000;
    qint32 MarginBottom = 1000;
    qint32 PrintLineWidth = 2; // "Line Width"
    qint32 Orient = 1;         // 1 portrait, 2 landscape
    qint32 PaperSize = 9;      // A4
};

// `YAxisScaleTable`: unit kind u (0 A, 1 pressure, 2 ppm) by scale g
// (0 main, 1 total pressure, 2 analog 1, 3 analog 2).
struct YAxisScale
{
    qint32 topMantissa = 1;
    qint32 topExponent = 0;
    qint32 bottomMantissa = 1;
    qint32 bottomExponent = 0;
};

struct YAxisScaleTable
{
    std::array<std::array<YAxisScale, 4>, 3> scale{};
    std::array<qint32, 4> log{1, 1, 1, 1};
};

inline constexpr int kTrendInScanSlots = 409;

// `TrendInScanSettings`: slots 1..409.
struct TrendInScanSettings
{
    qint32 show = 0;
    std::array<qint32, kTrendInScanSlots + 1> on{};
    std::array<qint32, kTrendInScanSlots + 1> value{};
    qint32 ratio = 2;
};

// Stored widths and kinds outside their tables, as the views draw them and
// as a data file or the profile is read: a trend-in-scan ratio outside 1..5
// and a bar ratio outside 2..5 are taken as 2 (a width of 0 would divide
// the drawing), a sub data kind outside 0..3 (slot 301) as 0, no signal.
constexpr int trendInScanRatioOf(int stored)
{
    return stored >= 1 && stored <= 5 ? stored : 2;
}
constexpr int barRatioOf(int stored)
{
    return stored >= 2 && stored <= 5 ? stored : 2;
}
constexpr int scanSubDataOf(int stored)
{
    return stored >= 0 && stored <= 3 ? stored : 0;
}

// `BarGraphSettings`.
struct BarGraphSettings
{
    qint32 ratio = 2;
    std::array<qint32, 24> bar{};    // "BarinTrendCh%d", 0..23
    std::array<qint32, 13> plcBar{}; // "BarinTrendChPlc%d", 0..12
    qint32 pressureWarning = 1;      // "DispErrWarBar"
};

struct AnalogChannelSetting
{
    qint32 Type = 0; // 0 gauge, 1 temperature, 2 linear
    qint32 PRange = 8;
    qint32 Tmax = 1000;
    qint32 Tmin = 0;
    float A = 1.0f;
    float B = 0.0f;
};

// `AnalogInputSetting` of one sensor.
struct AnalogInputSetting
{
    std::array<AnalogChannelSetting, 2> ch{};
    qint32 GaugeKind = 0;
    qint32 GaugeKind2 = 0;
};

// `AnalogInputAutoSetting` of one sensor (analog input 1).
struct AnalogInputAutoSetting
{
    float RemotePress = 5.00e-3f, RemotePressEnd = 5.00e-3f;                      // class IG
    float RemotePressPG = 1.0f, RemotePressPGEnd = 1.6f;                          // class PG
    float RemotePressJT1 = 1.0f, RemotePressJT1End = 1.6f;                        // class JT1
    std::array<float, 4> RemotePressVKDR{5.00e+1f, 5.00e+2f, 5.00e+3f, 5.00e+4f}; // 1D, 10D, 100D, 1000D
    std::array<float, 4> RemotePressVKDREnd{1.00e+2f, 1.00e+3f, 1.00e+4f, 1.00e+5f};
    // Gauge kinds 0..5: IG, PG, JT1, JN2, KV_X2LOG, VKDR; 0 "High", 1 "Low".
    std::array<qint32, 6> InterLockCond{1, 0, 0, 0, 1, 0};
    qint32 InterLockCondJT1_VKDR = 1;
    qint32 MesDelayTime = 5; // seconds, 0..30
};

// The total-pressure and SEM interlocks of one head family, as the
// connection reads them ("TPInterlockPDW", ...).
struct InterlockSettings
{
    float TPInterlock = 0;
    float TPSetpoint = 0;
    float SEMInterlock = 0;
    qint32 TPILActive = 1;
    qint32 TPSpActive = 1;
    qint32 SEMILActive = 1;
};

enum InterlockFamily
{
    InterlockPDW = 0,
    InterlockKDW = 1,
    InterlockOTH = 2
};
// The key suffix of a head: "PDW" for kind 2 with head family 1, "KDW" for
// kind 2 in sensor-type row 6, "OTH" otherwise. The connection and the
// interlock dialogs use this one rule for reading and writing.
InterlockFamily interlockFamily(qint32 sensorKind, qint32 headFamily, int sensorTypeRow);
const char* interlockSuffix(InterlockFamily family);

// Section "Sensor%d".
struct SensorSettings
{
    std::array<float, 12> PlcConvA{};
    std::array<float, 12> PlcConvB{};
    qint32 PlcConvCrtmUnit = 0;
    qint32 PlcConvGizi = 3;
    qint32 PlcConvLog = 5;
    float SubPlcConv = 0.5f;
    qint32 PlcConvLOGA = 1;

    qint32 Type = 1;  // sensor-type row
    qint32 Start = 0; // connect at an automatic start
    qint32 Check = 0; // chosen in the start-up dialog
    qint32 TypeDW = 1;
    QString SaveFolder; // ends with a separator

    float SensSEM1 = 1e-5f, SensSEM2 = 1e-7f;
    float SensFC1 = 1e-2f, SensFC2 = 1e-9f;
    qint32 SensFCCalibFirst = 1;

    // [0] the recipe in use, [1..6] the last recipe of modes 1..6; -1 none.
    std::array<qint32, 7> LastRecipeOfKind{-1, -1, -1, -1, -1, -1, -1};

    qint32 FILButton = 7; // FIL + 2 RF + 4 SEM
    qint32 SEMHV = 100;
    qint32 Collector = 0;      // 0 SEM, 1 FC
    bool CollectorSet = false; // "Collector" 999 or missing: not set
    qint32 Filament = 0;
    qint32 AmpRange = 0;

    YAxisScaleTable yAxis;
    TrendInScanSettings trendInScan;

    qint32 DispFMassScan = 2, DispLMassScan = 200, CursorScan = 2;
    qint32 DispFMassAnalog = 2, DispLMassAnalog = 200, CursorAnalog = 2;
    qint32 H_Scale = 0; // trend span index 0..17
    qint32 ScanT = 1, Scan1 = 1, Scan2 = 1, TrendT = 1, Trend1 = 1, Trend2 = 1;
    std::array<qint32, 13> TrendPlc{};
    qint32 DispScanNum = 1, DispTrendNum = 1, DispAnalogNum = 1;

    AnalogInputSetting analogInput;
    AnalogInputAutoSetting analogInputAuto;

    // `TrendBaselineOn` [0] heads of kind 1 ("BaseLine_PDW"), [1] the others
    // ("BaseLine_OTH"); `ScanBaselineOn` ("BaseLine_ForScan").
    std::array<qint32, 2> TrendBaselineOn{1, 0};
    qint32 ScanBaselineOn = 0;

    std::array<qint32, 20> MarkCh{}; // `TrendThresholdMarkFlags`
    BarGraphSettings barGraph;

    qint32 ANYMassNo = 44;
    float TpCoef = 1.00f;
    qint32 AnaPipeProtectScan = 1, AnaPipeProtectTrend = 0, AnaPipeProtectWar = 1, AnaPipeProtectOff = 1;
    qint32 AnaPipeProtectWarTDW = 0, AnaPipeProtectOffTDW = 1;
    qint32 Fil1_Time_Alarm = 0, Fil2_Time_Alarm = 0, Sem_Time_Alarm = 0;

    qint32 EmissionCurrentKDW = 1, EmissionCurrentTDW = 0, EmissionCurrentOTH = 0;
    std::array<InterlockSettings, 3> interlocks{};
};

struct ProfileSettings
{
    GeneralSettings general;
    PrintSettings print;
    ColorTable colors;
    TrendGraphColorSlots trendColors;
    std::array<SensorSettings, kSensorSlots> sensor{}; // 1..32
};

// COLORREF texts: base-16 with an optional "0x".
COLORREF parseColorText(QByteArrayView text);

// The defaults of sensor n (the data folder is the program folder + "S<n>/").
SensorSettings defaultSensorSettings(int sensor, const ProgramSettings& program);

// Reads every key; "Back", "LotBackColor", "Bar" and "Measure" always take
// their fixed start colours. The program settings decide the default gauge
// kind. Values out of their range take the key's default.
ProfileSettings readProfileSettings(const PrivateProfileFile& profile, const ProgramSettings& program);
SensorSettings readSensorSettings(const PrivateProfileFile& profile, int sensor, const ProgramSettings& program);

} // namespace ztx
