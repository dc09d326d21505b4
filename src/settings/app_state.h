// The global state of the workstation, sized for 32 sensors, 1000 recipes,
// 20 sensor types and 401 mass numbers, owned by the application object for
// the whole run. Per-sensor arrays are indexed by the sensor number 1..32;
// entry 0 is never used.
//
// Everything here is plain data that needs no window, so the start-up's
// reading of the settings files is one function that tests call directly.
#pragma once

#include "recipes/recipe_store.h"
#include "settings/analog_out_settings.h"
#include "settings/chamber_names.h"
#include "settings/gas_tables.h"
#include "settings/graph_layout_settings.h"
#include "settings/profile_settings.h"
#include "settings/program_settings.h"
#include "settings/sensor_type_table.h"
#include "settings/trend_span_labels.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class CPendrixZTXDoc;
class CHistoryDoc;

namespace ztx {

class CChildFrame;

// Per-sensor state that is not a profile setting.
struct SensorRuntime
{
    qint32 measuring = 0;        // set once the sensor acknowledged a start
    qint32 gaugeTypeAuto = 0;    // gauge type of the automatic measurement
    QByteArray captionText;      // third field of the window title
    QByteArray serialNumberText; // from "DP9", units of version 1.31 and later
    qint32 heLogOpen = 0;        // the He calibration log window is open
    CHistoryDoc* historyDoc = nullptr;
    QByteArray HeTargetDate;  // "%4d/%02d/%02d"
    qint32 emissionIndex = 0; // copies of the document's selections
    qint32 filamentPower = 0;
    qint32 semHvPower = 0;
    qint32 hostPressureFlag = 0;   // the plant link delivers a chamber pressure
    float hostChamberPressure = 0; // Pa
    std::array<qint32, 2> filamentOnTime{};
    std::array<qint32, 2> filamentResetFlag{};
    std::array<qint32, 2> filamentResetAnswer{};
    qint32 unitChanged = 0; // the pressure unit changed since the window last drew
    // Kept by the sensor link.
    qint32 requestPending = 0;
    qint32 gaugeRequestPending = 0;
    qint32 statusCheckInProgress = 0;
    qint32 stopCommandFailed = 0;
    QString commLogPath;
    QString cmdLogPath;
    qint32 edpmsSendMillis = 0;
};

struct AppState : ProgramSettings
{
    AppState();

    // Profile sections "General" and "Print".
    GeneralSettings general;
    PrintSettings print;
    // `ColorTable` and `TrendGraphColorSlots`.
    ColorTable colorTable;
    TrendGraphColorSlots trendGraphColorSlots;
    // `TrendChannelBoldFlags`: 0 at start, never saved.
    std::array<qint32, 20> TrendChannelBoldFlags{};

    std::array<SensorSettings, kSensorSlots> sensorSettings{};
    std::array<SensorRuntime, kSensorSlots> sensorState{};
    std::array<qint32, kSensorSlots> SensorConnected{};
    std::array<CPendrixZTXDoc*, kSensorSlots> SensorDocument{};
    std::array<CChildFrame*, kSensorSlots> SensorFrame{};
    // `ChamberName` and the equipment names of PLCIF.INI.
    ChamberNames chamberNames;

    quint8 SettingsLocked = 0;
    qint32 SettingsLoaded = 0;
    qint32 StartupCompleted = 0;
    qint32 RvltMode = 0;
    qint32 LastConnectedSensor = 1;
    qint32 GraphOnly = 0;
    qint32 MenuPruned = 0;
    qint32 FileOpenedRedraw = 0;
    qint32 PlcStartDone = 0;
    qint32 HostPortOpen = 0;
    qint32 CcLinkWatchdogAlive = 0;
    // The version-2 analog board.
    qint32 AnaOut2Ready = 0;
    // A save of the recipe file failed: the file is behind the table, and
    // the next recipe dialog to close saves it whether it changed or not.
    qint32 RecipeFileBehind = 0;
    // `AnalogBoardSetting`, `AnalogOutSensorSetting`, `AnalogOut2ChannelSetting`
    // and `DigitalSignalPolarity`: what AnalogOut.INI and AnalogOut2.INI hold.
    AnalogOutSettings analogOut;

    SensorTypeTable sensorTypes;
    RecipeStore recipes;
    GasNameTable gasNames;
    GasDefinitionTable gasDefinitions;
    TrendSpanLabelTable TrendSpanLabels;
    GraphLayoutSettings graphLayout;
    // `CHistoryDoc::ReloadLog` as the sensor documents reach it after adding
    // a He calibration result (the log window belongs to the window layer).
    std::function<void(CHistoryDoc* doc)> reloadHeCalibLog;

    // Messages owed to the operator from the reading of the files, shown once
    // the main window exists.
    std::vector<StartupNotice> notices;

    // The recipe a sensor uses now (LastRecipeOfKind[0]).
    std::array<qint32, 7>& LastRecipeOfKind(int sensor) { return sensorSettings[size_t(sensor)].LastRecipeOfKind; }
    // The data folder of a sensor, with its closing separator.
    const QString& SaveFolder(int sensor) const { return sensorSettings[size_t(sensor)].SaveFolder; }
};

// Where the start-up reads from; every file but the profile lies in the
// program folder.
struct StartupFiles
{
    QString programSettings; // PendrixZTX.INI
    QString plcInterface;    // PLCIF.INI
    QString profile;         // the application profile
    QString graphLayout;     // Graph_Layout.INI
    QString peakAlarm;       // Peak_Alarm.INI
    QString recipeFile;      // PendrixZTX.RCP
    QString gasNames;        // GasName.fil

    static StartupFiles inProgramFolder(const QString& profilePath);
};

inline constexpr const char* kRecipeFileUnrecognised = "Recipe file format is not recognised.";

// Reads the settings of the start-up in its order: the program settings with
// the forcing rules, the chamber names, the profile, the graph layout, the
// gas definitions, the sensor-type table, the default recipes, the recipe
// file and the gas names; then the 32 date texts from `today` and the trend
// span labels. What the operator must be told lands in `state.notices`.
void loadStartupSettings(AppState& state, const StartupFiles& files, QDate today);

// The recipe file beside the program.
QString recipeFilePath();

} // namespace ztx
