// The recipe editor behind the selection dialog: fills `CDlgRcpEdit` from
// the slot's record, runs it, and gives the record to store on Save or
// Apply.
#pragma once

#include "recipes/gui/recipe_editor_runner.h"
#include "settings/app_state.h"

#include <functional>

class CDlgRcpEdit;
class CPendrixZTXDoc;
class QWidget;

namespace ztx {

class RecipeEditorSubDialogs;

class DialogRecipeEditorRunner : public RecipeEditorRunner
{
public:
    explicit DialogRecipeEditorRunner(AppState& app);

    // The document of the main window's active sensor window, if any.
    std::function<CPendrixZTXDoc*()> activeDocument;
    // Runs the editor modally after OnInitDialog; default exec().
    std::function<int(CDlgRcpEdit&)> runModal;
    RecipeEditorSubDialogs* subDialogs = nullptr;
    QWidget* parent = nullptr;

    int run(const RecipeEditRequest& request, const RecipeRecord& record, RecipeRecord& candidate) override;

    // The editor filled as `run` fills it, for tests and Show the Recipe.
    void prepare(CDlgRcpEdit& editor, const RecipeEditRequest& request, const RecipeRecord& record) const;
    // The record to store from a closed editor.
    RecipeRecord stored(const CDlgRcpEdit& editor, const RecipeEditRequest& request, const RecipeRecord& record) const;

private:
    AppState& app_;
};

} // namespace ztx
