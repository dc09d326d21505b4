// The rules the connection and the measurement start apply to a sensor's
// type, its recipe and its settings: which recipe a connection takes, the
// head's SEM factor, the sensitivities, the He settle time and the start
// checks of the automatic He sensitivity calibration.
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace ztx {

struct RecipeRecord;
struct SensorTypeRecord;
class RecipeStore;

// SEM voltage in kV times this factor, truncated, is the SEM setting: -100
// for heads of kind 1 (three-digit settings), -1000 for kind 2 (four digits).
int kvToSettingFactor(int sensorKind);

// A sensitivity in Pa/A from its pressure and ion-current pair ("SensFC1" /
// "SensFC2"). A pair whose current is 0 or not a number has no quotient:
// 0 then, which the caller logs instead of spreading an infinite factor.
float sensitivityQuotient(float pressure, float current);

// What decides whether a recipe suits a connected sensor.
struct RecipeFit
{
    int sensorTypeIndex = 0;
    const SensorTypeRecord* sensorType = nullptr;
    int emissionIndex = 0;
};

// `IsRecipeUsable`: the recipe is of the sensor's type, its mode exists, a
// Degas recipe needs a type that allows degas, its masses (the mode's) lie
// within the sensor's maximum mass and the document's emission index is one
// of the three the heads know.
bool isRecipeUsable(const RecipeRecord& recipe, const RecipeFit& fit);
bool isRecipeUsable(const RecipeStore& recipes, int recipeNo, const RecipeFit& fit);

// The recipe a connection downloads: the one the sensor used last
// (`LastRecipeOfKind`[n][0]) when it suits the sensor, else the default
// recipe of its type when that suits it; nullopt when neither does.
std::optional<int> connectionRecipe(const RecipeStore& recipes, int lastRecipe, const RecipeFit& fit);

// Dwell of one trend channel at speed index 0..5 (ms): 50, 100, 200, 500,
// 1000, else 2000.
int trendDwellMs(int speedIndex);
// The He settle time: the switched-on channels of the recipe times the dwell.
int heSettleTimeMs(const RecipeRecord& recipe);

// Ch20 of a Trend recipe carries the background mass when the sensor's
// baseline subtraction is on and a background mass is configured: its mass
// becomes that number and it is switched on. True when it did.
bool applyBackgroundChannel(RecipeRecord& recipe, int backgroundMass, bool baselineOn);

// The start checks of a Trend measurement with automatic He sensitivity
// calibration, in their order.
struct HeStartInput
{
    int trendUnitY = 0;   // 0 A, 1 pressure, 2 ppm
    int pressureUnit = 0; // 0 Pa, 1 Torr, 2 mbar
    bool semOn = false;   // SEM high voltage
};
struct HeStartCheck
{
    bool ok = false;
    QString refusal;    // the text shown with the caption kHeStartCaption
    int heChannel = -1; // 0-based index of the first switched-on channel of mass 4
};
inline constexpr const char* kHeStartCaption = "Stop measurement";
HeStartCheck checkHeCalibrationStart(const RecipeRecord& recipe, const HeStartInput& input);

} // namespace ztx
