// A recipe chosen for the sensor in the recipe selection dialog.
#include "measure/pendrix_doc.h"

using namespace ztx;

int CPendrixZTXDoc::ApplySelectedRecipe(int recipe, const RecipeChangeRules& rules)
{
    const RecipeRecord* rec = app_.recipes.slot(recipe);
    if (const std::optional<RecipeRangeFault> fault = rec ? recipeRangeFault(*rec) : std::nullopt) {
        window().MessageBox(recipeRangeFaultText(*fault), QStringLiteral("Recipe change"), BoxOk | BoxIconError);
        return 0;
    }
    auto& last = app_.LastRecipeOfKind(sensorNo);
    if (!rec || !IsRecipeUsable(recipe)) {
        // Tested before the data is touched: a recipe that cannot run keeps
        // the records and the old recipe.
        if (rules.forgetKind >= 1 && rules.forgetKind <= 6)
            last[size_t(rules.forgetKind)] = -1;
        window().MessageBox(QStringLiteral("It is a different kind of Sensor."), QStringLiteral("Recipe change"),
                            BoxOk | BoxIconError | BoxTaskModal);
        return 0;
    }
    const bool holdsRecords = measureMode == MeasureScan || measureMode == MeasureTrend
                              || measureMode == MeasureAnalog || measureMode == MeasureHeLeak;
    const bool quiet = rules.quietForPlcCalibration && PlcCalibRequest != 0;
    if (holdsRecords && Modified && !quiet
        && window().MessageBox(QStringLiteral("When the recipe is changed, data is lost. \nAre you Sure ?"),
                               QStringLiteral("Confirmation"), BoxYesNo | BoxIconQuestion)
               != AnswerYes)
        return 0;
    const int leftMode = measureMode;
    ResetMeasurementData();
    recipeNo = recipe;
    if (rules.storeAsCurrent)
        last[0] = recipe;
    if (rec->mode >= 1 && rec->mode <= 6)
        last[size_t(rec->mode)] = recipe;
    SetRecipe();
    if (leftMode == MeasureDegas && measureMode != MeasureDegas) {
        window().EnableFilButton(true);
        if (FilamentOn && !SensorError && !Aborted)
            window().EnableMesButton(true);
    }
    return 1;
}

void CPendrixZTXDoc::ShowRecipe()
{
    const int slot = app_.recipes.workingSlot();
    if (RecipeRecord* working = app_.recipes.slot(slot))
        *working = Recipe;
    if (nb_.window)
        nb_.window->ShowRecipe(slot);
}
