// A stored recipe into the editor's values and back. Into the editor every
// field goes as the record holds it, with the recodings of the data-save
// radio, the end time and the sampling interval; back, each field returns
// only in the modes it belongs to, and every other byte of the record stays
// as it was.
#pragma once

#include "recipes/recipe_editor_values.h"
#include "recipes/recipe_record.h"

namespace ztx {

void recipeToEditor(const RecipeRecord& record, RecipeEditorValues& values);

// What storing needs beyond the values: the sensor type stored (select
// kind 0: the editor's choice, otherwise the dialog's own), that type's
// family code and maximum mass number, and the application's LinearityFlag.
struct RecipeStoreInputs
{
    int sensorType = 0;
    int familyCode = 0;
    int typeMaximumMass = 0;
    int linearityFlag = 0;
};

// The record as it is to be stored for the mode chosen in the editor.
RecipeRecord editorToRecipe(const RecipeRecord& before, const RecipeEditorValues& values, const RecipeStoreInputs& in);

// The data-save radio of a record's mode byte and back: the record counts
// 0 AutoSave, 1 Confirmation, 2 NoSave, 3 at Sampling, the radios AutoSave,
// Confirmation, at Sampling, NoSave.
int dataSaveRadio(int recordValue);
int dataSaveRecord(int radio);
// Sampling interval seconds into tenths in single precision, as typed
// ("0.7" stores 7); below 1 gives 1 and `automatic` set.
int intervalTenths(float seconds, bool& automatic);

} // namespace ztx
