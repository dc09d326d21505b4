// What the two analog output settings dialogs show and check, and what the
// four commands that open them store, as plain functions: the dialogs
// (interfaces/gui) only show these values and collect the operator's
// entries, and the tests call the same functions.
//
//   32859 sensor window, 32858 main window: `CDlgAnaloOut1`, board 1;
//   32889 sensor window, 32890 main window: `CDlgAnaloOut2`, version 2.
// The dialogs work on copies; Cancel changes nothing.
#pragma once

#include "recipes/recipe_record.h"
#include "settings/analog_out_settings.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

struct AppState;
class AnalogOutputBoards;

// The 20 channel masses and on-flags of a sensor's current recipe.
struct RecipeChannels
{
    std::array<qint16, kRecipeChannels> mass{};
    std::array<qint32, kRecipeChannels> on{};
};

// One "Mass number" drop-down list: the masses of the switched-on recipe
// channels in channel order (channel 20 left out with the background flag,
// because it carries the background mass), the entry selected and whether
// the list can be used.
struct MassList
{
    std::vector<int> masses;
    int selected = -1;
    bool enabled = false;
};
// The entry selected is the last one that holds `storedMass`, else the first.
MassList buildMassList(const RecipeChannels& channels, bool background, int storedMass, bool usable);

// The background flag of a dialog: the document's background measurement is
// on and a background mass number is set. No document gives 0.
bool backgroundFlag(const CPendrixZTXDoc* doc, int backgroundMass);

// The last recipe channel 0..19 whose mass is `mass`, or -1.
int lastChannelOfMass(const RecipeChannels& channels, int mass);

// ---------------------------------------------------------------- CDlgAnaloOut1

inline constexpr int kAnalogOut1Groups = 16; // the dialog has groups for sensors 1..16

// The texts of the program's pressure unit that replace the template's
// "Pressure range :  1 to -10 range".
QString analogOutRangeText(int pressureUnit);

struct AnalogOut1Values
{
    // Sensors 1..16 (index 0 unused). OutFlag -1 sets neither radio button.
    std::array<qint32, kAnalogOut1Groups + 1> OutFlag{};
    std::array<qint32, kAnalogOut1Groups + 1> OutCHNo{};
    std::array<qint32, kAnalogOut1Groups + 1> OutRange{};
    // Sensors 1..32.
    std::array<qint32, 33> OutMassNo{};
    std::array<qint32, 33> connected{};
    std::array<RecipeChannels, 33> recipe{};
    QString rangeText;
    int windowSensor = 0; // 0 from the main window
    bool background = false;

    AnalogOut1Values() { OutFlag.fill(-1); }
};

// The values the command copies in.
AnalogOut1Values openAnalogOut1(const AppState& app, int windowSensor, bool background);
// The controls of group `sensor` (1..16) can be edited.
bool analogOut1GroupEnabled(const AnalogOut1Values& values, int sensor);
MassList analogOut1MassList(const AnalogOut1Values& values, int sensor);

struct DialogRefusal
{
    enum class Field
    {
        None,
        Channel,
        Range
    };
    QString text;
    QString caption;
    int sensor = 0; // the group whose edit gets the focus
    Field field = Field::None;
};
// The OK checks in their order, after the edits' values were taken.
std::optional<DialogRefusal> checkAnalogOut1(const AnalogOut1Values& values);
// The last OK step: each connected sensor 1..16 whose list has a selection
// takes the mass of the selected entry (`selected[n]`, -1 none).
void takeAnalogOut1Masses(AnalogOut1Values& values, const std::array<int, kAnalogOut1Groups + 1>& selected);

// After OK of 32859 in the window of sensor `values.windowSensor`: that
// sensor's settings, its document's `AnalogOutChannelIndex`, its range or a
// 0 V output, and AnalogOut.INI with [BoardStatus] and its section. False
// with the reason when the file could not be written (the settings in
// memory stay as confirmed).
bool storeAnalogOut1FromWindow(AppState& app, AnalogOutputBoards& boards, CPendrixZTXDoc* doc,
                               const AnalogOut1Values& values, const QString& path, QString* error);
// After OK of 32858: every sensor's settings, the ranges anew and the whole
// file; no output is written and no document changes.
bool storeAnalogOut1FromMainWindow(AppState& app, AnalogOutputBoards& boards, const AnalogOut1Values& values,
                                   const QString& path, QString* error);

// ---------------------------------------------------------------- CDlgAnaloOut2

struct AnalogOut2Values
{
    std::array<qint32, kAnalogOut2Channels> OutFlag{};
    std::array<qint32, kAnalogOut2Channels> OutMassNo{};
    // Sensor 1's recipe channels, one copy per list, and whether each list is in use.
    std::array<RecipeChannels, kAnalogOut2Channels> recipe{};
    std::array<bool, kAnalogOut2Channels> inUse{};
    DigitalSignalPolarity polarity;
    bool background = false;
    int windowSensor = 0;
    bool sensor1Connected = false;
};

AnalogOut2Values openAnalogOut2(const AppState& app, int windowSensor, bool background);
MassList analogOut2MassList(const AnalogOut2Values& values, int channel);
// Which controls the window's sensor number leaves enabled.
struct AnalogOut2Enabling
{
    bool outputs = true;       // the "Output ON"/"Output OFF" radios and the lists (as far as in use)
    bool inputPolarity = true; // "Low"/"High" of the two inputs
    bool outputPolarity = true;
};
AnalogOut2Enabling analogOut2Enabling(int windowSensor);
void takeAnalogOut2Masses(AnalogOut2Values& values, const std::array<int, kAnalogOut2Channels>& selected);

// After OK of 32889 in the window whose document is `doc`.
bool storeAnalogOut2FromWindow(AppState& app, AnalogOutputBoards& boards, CPendrixZTXDoc* doc,
                               const AnalogOut2Values& values, const QString& path, QString* error);
// After OK of 32890.
bool storeAnalogOut2FromMainWindow(AppState& app, AnalogOutputBoards& boards, const AnalogOut2Values& values,
                                   const QString& path, QString* error);

} // namespace ztx
