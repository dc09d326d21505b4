// The application's side of the recipe dialogs.
#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/main_frame.h"
#include "recipes/gui/dialog_recipe_editor_runner.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/gui/dlg_composition_list.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/dlg_gas_define.h"
#include "recipes/gui/recipe_sub_dialogs.h"
#include "platform/gui/message_service.h"

#include <QMainWindow>

ztx::RecipeDialogHost& CPendrixZTXApp::recipeDialogs()
{
    if (!recipeEditor_) {
        // The editor with its Setting buttons and their threshold dialogs.
        auto thresholds = std::make_unique<ztx::ThresholdDialogWindows>(*this);
        thresholds->runModal = [this](QDialog& dialog) { return runModal(dialog); };
        thresholdDialogs_ = std::move(thresholds);
        auto subDialogs = std::make_unique<ztx::RecipeSubDialogs>(*thresholdDialogs_, &gasDefinitions);
        subDialogs->runModal = [this](QDialog& dialog) { return runModal(dialog); };
        subDialogs->gasNames = &gasNames;
        recipeSubDialogs_ = std::move(subDialogs);
        auto runner = std::make_unique<ztx::DialogRecipeEditorRunner>(*this);
        runner->activeDocument = [this]() -> CPendrixZTXDoc* {
            ztx::CMainFrame* frame = cMainFrame();
            return frame ? frame->activeDocument() : nullptr;
        };
        runner->runModal = [this](CDlgRcpEdit& editor) { return runModal(editor); };
        runner->subDialogs = recipeSubDialogs_.get();
        runner->parent = mainWindow();
        recipeEditor_ = std::move(runner);
    }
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

void CPendrixZTXApp::OnSetGasName()
{
    ztx::GasNameTable copy = gasNames;
    if (!ztx::editGasNames(copy, [this](QDialog& d) { return runModal(d); }, mainWindow()))
        return;
    gasNames = copy;
    SaveGasNameFile();
}

void CPendrixZTXApp::OnSetGasDefinitions()
{
    ztx::CDlg_Gas_Define dialog(mainWindow());
    dialog.gases = gasDefinitions.gases;
    dialog.OnInitDialog();
    if (runModal(dialog) != ztx::IDOK)
        return;
    gasDefinitions.gases = dialog.gases;
    QString error;
    if (!ztx::writeGasDefinitions(gasDefinitions, ztx::peakAlarmFilePath(), &error))
        ztx::MessageBox(error, ztx::MB_OK | ztx::MB_ICONSTOP);
}
