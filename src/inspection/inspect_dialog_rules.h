// The checks of the inspection settings dialogs, one table for the family:
// which recipe modes each step shows and accepts, which tests it runs and
// which messages it gives. The dialogs call these; tests call them too.
#pragma once

#include "inspection/inspect_settings.h"

#include <QString>

#include <optional>

namespace ztx {

class RecipeStore;

// Steps the OK check examines (0 for ZB and PARAMETER).
int inspectCheckedSteps(InspectDialogKind kind);
bool inspectHasEnables(InspectDialogKind kind);
// The recipe of `step` (0-based) is named at opening and may be chosen by
// Select: its mode is one the step shows.
bool inspectModeShown(InspectDialogKind kind, int step, int mode);
// The message of Select when the chosen recipe's mode does not fit.
QString inspectSelectMessage(InspectDialogKind kind, int step);
// The recipe of number r, or none for a number outside 0..999 or an empty slot.
const struct RecipeRecord* inspectRecipe(const RecipeStore& recipes, int r);
// "No.%d : %s" of a recipe the step shows; empty otherwise.
QString inspectRecipeLabel(InspectDialogKind kind, int step, const RecipeStore& recipes, int r);
// The OK check: the first failure's message, or none when every examined
// step passes.
std::optional<QString> inspectOkCheck(InspectDialogKind kind, const InspectDialogValues& values,
                                      const RecipeStore& recipes);
// ZB: m/z 2..10, then VS 100..120; nothing may follow the number.
std::optional<QString> inspectZbCheck(const QString& mz, const QString& vs);

} // namespace ztx
