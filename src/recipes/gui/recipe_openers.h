// The openers of the recipe selection dialog: the application's
// "Edit &Recipe..." (32808) and a sensor document's "&Recipe...\tCtrl+R"
// (32773), with what each does once the dialog has closed.
#pragma once

#include "platform/gui/command_table.h"
#include "recipes/gui/recipe_editor_runner.h"
#include "settings/app_state.h"

#include <functional>

class CDlgRcpSelect;
class CPendrixZTXDoc;
class QWidget;

namespace ztx {

inline constexpr int ID_RECIPE_SELECT = 32773;
inline constexpr int ID_EDIT_RECIPE_COMMAND = 32808;
inline constexpr int ID_SHOW_RECIPE = 32812;

// What the openers need of the application.
struct RecipeDialogHost
{
    AppState& app;
    RecipeEditorRunner* editor = nullptr; // replaceable while openers hold the host
    // `SaveRecipeFile`: shows its own failure; false when the file is behind.
    std::function<bool()> saveRecipeFile;
    // Runs the dialog modally (after OnInitDialog); default exec().
    std::function<int(CDlgRcpSelect&)> runModal;
    QWidget* parent = nullptr;
};

// Saves the recipe file after a recipe dialog closed: when the dialog
// changed the table, or while an earlier save failed.
void saveRecipesAfterDialog(RecipeDialogHost& host, bool changed);

// 32808: the table without a sensor; the file saved when changed.
void runRecipeMaintenance(RecipeDialogHost& host);

// 32773 and 32812 of one sensor document, for the document position of its
// window's command chain. A document of an opened data file runs 32808 for
// 32773.
class DocumentRecipeCommands : public CommandTable
{
public:
    DocumentRecipeCommands(RecipeDialogHost& host, CPendrixZTXDoc& doc);

    void OnRecipeSelect();
    // 32812: the document's ShowRecipe, which comes back through its window
    // to ShowRecipeSlot.
    void OnShowRecipe();
    // The editor on the working slot, read only and without a confirming
    // button: caption "Recipe for Sensor%d" (an opened file: "Recipe edit"),
    // the label of the document's recipe number. Nothing is stored.
    void ShowRecipeSlot(int slot);

private:
    void applyToOtherSensors(int recipe);

    RecipeDialogHost& host_;
    CPendrixZTXDoc& doc_;
};

} // namespace ztx
