// The recipe editor as the recipe selection dialog starts it: one call with
// the request and the slot's record in, the editor's result and the record
// it would store out. The editor itself works on values of its own; the
// runner fills them from the record and reads them back.
#pragma once

#include "recipes/recipe_record.h"

#include <QString>

namespace ztx {

// The editor's results.
inline constexpr int kEditorSave = 1;
inline constexpr int kEditorCancel = 2;
inline constexpr int kEditorApply = 3;

struct RecipeEditRequest
{
    int slot = 0;
    // 0 "Save" and "Apply", 2 "Apply", 3 "Apply" read only, 4 "save", 7 view
    // only; bit 0 makes the editor read only.
    int accessKind = 0;
    QString caption;
    int selectKind = 0;
    int sensor = 0;
    int sensorType = 0;
    int familyCode = 0;
    bool justCreated = false; // the slot received a new recipe for this run
    // EditRecipeChecked (the record's own type and family code, an empty
    // slot at Scan) rather than EditRecipe (the dialog's).
    bool checked = true;
    // The number of the label "Recipe No.%02d" when it is not the slot's
    // (the working slot shows the document's recipe number); -1 the slot's.
    int labelNumber = -1;
};

class RecipeEditorRunner
{
public:
    virtual ~RecipeEditorRunner() = default;
    // Runs the editor modally on `record`; on 1 (save) or 3 (apply)
    // `candidate` holds what the slot is to become.
    virtual int run(const RecipeEditRequest& request, const RecipeRecord& record, RecipeRecord& candidate) = 0;
};

// Until the editor exists every run is cancelled.
class CancellingRecipeEditorRunner : public RecipeEditorRunner
{
public:
    int run(const RecipeEditRequest&, const RecipeRecord&, RecipeRecord&) override { return kEditorCancel; }
};

} // namespace ztx
