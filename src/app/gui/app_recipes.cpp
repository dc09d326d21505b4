// The application's side of the recipe dialogs.
#include "app/gui/pendrix_ztx_app.h"
#include "recipes/gui/dlg_rcp_select.h"

#include <QMainWindow>

ztx::RecipeDialogHost& CPendrixZTXApp::recipeDialogs()
{
    if (!recipeEditor_)
        recipeEditor_ = std::make_unique<ztx::CancellingRecipeEditorRunner>();
    if (!recipeHost_) {
        recipeHost_ = std::make_unique<ztx::RecipeDialogHost>(ztx::RecipeDialogHost{*this, nullptr, {}, {}, nullptr});
        recipeHost_->saveRecipeFile = [this] { return SaveRecipeFile(); };
        recipeHost_->runModal = [this](CDlgRcpSelect& dialog) { return runModal(dialog); };
    }
    recipeHost_->editor = recipeEditor_.get();
    recipeHost_->parent = mainWindow();
    return *recipeHost_;
}

void CPendrixZTXApp::setRecipeEditor(std::unique_ptr<ztx::RecipeEditorRunner> editor)
{
    recipeEditor_ = std::move(editor);
    if (recipeHost_)
        recipeHost_->editor = recipeEditor_.get();
}

void CPendrixZTXApp::OnEditRecipe() { ztx::runRecipeMaintenance(recipeDialogs()); }
