#include "settings/connection_rules.h"

#include "recipes/recipe_record.h"
#include "recipes/recipe_store.h"
#include "settings/sensor_type_table.h"

#include <cmath>

namespace ztx {

int kvToSettingFactor(int sensorKind)
{
    return sensorKind == 2 ? -1000 : -100;
}

float sensitivityQuotient(float pressure, float current)
{
    if (!(current != 0.0f) || !std::isfinite(current) || !std::isfinite(pressure))
        return 0.0f;
    return pressure / current;
}

namespace {

bool massFits(int mass, int maximum)
{
    return mass >= 0 && mass <= maximum;
}

bool massesFit(const RecipeRecord& r, int maximum)
{
    switch (r.mode) {
    case MeasureScan:
        return massFits(r.scanFirstMass, maximum) && massFits(r.scanLastMass, maximum)
               && r.scanFirstMass <= r.scanLastMass;
    case MeasureAnalog:
        return massFits(r.analogFirstMass, maximum) && massFits(r.analogLastMass, maximum)
               && r.analogFirstMass <= r.analogLastMass;
    case MeasureTrend:
    case MeasureHeLeak:
        for (int i = 0; i < kRecipeChannels; ++i) {
            if (r.channelOn[i] && !massFits(r.channelMass[i], maximum))
                return false;
        }
        return true;
    case MeasureCalibration:
        return massFits(r.run.calibrationMethod != 0 ? r.run.semGainMass : r.run.calibrationMass, maximum);
    default: return true;
    }
}

} // namespace

bool isRecipeUsable(const RecipeRecord& recipe, const RecipeFit& fit)
{
    if (fit.sensorType == nullptr || recipe.mode < MeasureScan || recipe.mode > MeasureHeLeak)
        return false;
    if (recipe.sensorType != fit.sensorTypeIndex)
        return false;
    if (recipe.mode == MeasureDegas && fit.sensorType->degasAllowed == 0)
        return false;
    if (fit.emissionIndex < 0 || fit.emissionIndex > 2)
        return false;
    if (recipeRangeFault(recipe))
        return false;
    return massesFit(recipe, fit.sensorType->maximumMass);
}

bool isRecipeUsable(const RecipeStore& recipes, int recipeNo, const RecipeFit& fit)
{
    const RecipeRecord* recipe = recipeNo >= 0 ? recipes.slot(recipeNo) : nullptr;
    return recipe != nullptr && isRecipeUsable(*recipe, fit);
}

std::optional<int> connectionRecipe(const RecipeStore& recipes, int lastRecipe, const RecipeFit& fit)
{
    if (isRecipeUsable(recipes, lastRecipe, fit))
        return lastRecipe;
    if (fit.sensorType != nullptr && isRecipeUsable(recipes, fit.sensorType->defaultRecipe, fit))
        return fit.sensorType->defaultRecipe;
    return std::nullopt;
}

int trendDwellMs(int speedIndex)
{
    static const int dwell[] = {50, 100, 200, 500, 1000};
    return speedIndex >= 0 && speedIndex < 5 ? dwell[speedIndex] : 2000;
}

int heSettleTimeMs(const RecipeRecord& recipe)
{
    int on = 0;
    for (int i = 0; i < kRecipeChannels; ++i)
        on += recipe.channelOn[i] != 0 ? 1 : 0;
    return on * trendDwellMs(recipe.speedIndex);
}

bool applyBackgroundChannel(RecipeRecord& recipe, int backgroundMass, bool baselineOn)
{
    if (recipe.mode != MeasureTrend || backgroundMass == 0 || !baselineOn)
        return false;
    recipe.channelMass[kRecipeChannels - 1] = qint16(backgroundMass);
    recipe.channelOn[kRecipeChannels - 1] = 1;
    return true;
}

HeStartCheck checkHeCalibrationStart(const RecipeRecord& recipe, const HeStartInput& input)
{
    static const char* const kTail =
        "To execute measurement, set the unit of vertical axis to [A] or deselect automatic calibration "
        "of He sensitivity calibrating conditions.";
    HeStartCheck check;
    if (recipe.trendUnitY != 0) {
        const char* unit = "[ppm]";
        if (recipe.trendUnitY == 1)
            unit = input.pressureUnit == 1 ? "[Torr]" : input.pressureUnit == 2 ? "[mbar]" : "[Pa]";
        check.refusal = QStringLiteral("The unit of vertical axis is set to %1. Stop measurement. \n%2")
                            .arg(QLatin1String(unit), QLatin1String(kTail));
        return check;
    }
    if (!input.semOn) {
        check.refusal =
            QStringLiteral("SEM is OFF. Stop measurement. \nTo execute measurement, select SEM on \"Control panel\" or "
                           "deselect automatic calibration of He sensitivity calibrating conditions.");
        return check;
    }
    for (int i = 0; i < kRecipeChannels; ++i) {
        if (recipe.channelOn[i] && recipe.channelMass[i] == 4) {
            check.heChannel = i;
            break;
        }
    }
    if (check.heChannel < 0) {
        check.refusal = QStringLiteral(
            "Mass number 4 is out of measurement. Stop measurement. \nTo execute measurement, set mass number 4 "
            "as the object of measurement or deselect automatic calibration of He sensitivity calibrating "
            "conditions.");
        return check;
    }
    check.ok = true;
    return check;
}

} // namespace ztx
