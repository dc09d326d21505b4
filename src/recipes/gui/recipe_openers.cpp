#include "recipes/gui/recipe_openers.h"

#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "recipes/gui/dlg_rcp_select.h"

#include <QStringList>

namespace ztx {

namespace {

const QString kCaption = QString::fromLatin1(CDlgRcpSelect::kCaption);

int runDialog(RecipeDialogHost& host, CDlgRcpSelect& dialog)
{
    dialog.OnInitDialog();
    return host.runModal ? host.runModal(dialog) : dialog.exec();
}

// The sensor may have started (an external start served inside the modal
// loop) or taken a mode lock since Select.
bool canTakeRecipe(const AppState& app, const CPendrixZTXDoc& doc)
{
    return !app.sensorState[size_t(doc.sensorNo)].measuring && !doc.Measuring && !doc.ExternalRun;
}

} // namespace

void saveRecipesAfterDialog(RecipeDialogHost& host, bool changed)
{
    if (!changed && !host.app.RecipeFileBehind)
        return;
    const bool saved = host.saveRecipeFile ? host.saveRecipeFile() : false;
    host.app.RecipeFileBehind = saved ? 0 : 1;
}

void runRecipeMaintenance(RecipeDialogHost& host)
{
    CDlgRcpSelect dialog(host.app, *host.editor, host.parent);
    dialog.m_currentRecipe = 0;
    dialog.m_sensorNo = 0;
    dialog.m_selectKind = 0;
    dialog.m_filter = false;
    dialog.m_otherSensorsEnabled = false;
    dialog.m_familyCode = 0;
    runDialog(host, dialog);
    saveRecipesAfterDialog(host, dialog.m_changed);
}

DocumentRecipeCommands::DocumentRecipeCommands(RecipeDialogHost& host, CPendrixZTXDoc& doc) : host_(host), doc_(doc)
{
    on(ID_RECIPE_SELECT, [this] { OnRecipeSelect(); });
    onUpdate(ID_RECIPE_SELECT, [this](CCmdUI& ui) { ui.Enable(!host_.app.SettingsLocked); });
    on(ID_SHOW_RECIPE, [this] { OnShowRecipe(); });
    onUpdate(ID_SHOW_RECIPE, [this](CCmdUI& ui) { ui.Enable(!host_.app.SettingsLocked); });
}

void DocumentRecipeCommands::OnRecipeSelect()
{
    if (doc_.fromFile) {
        runRecipeMaintenance(host_);
        return;
    }
    const int sensor = doc_.sensorNo;
    CDlgRcpSelect dialog(host_.app, *host_.editor, host_.parent);
    dialog.m_currentRecipe = doc_.recipeNo;
    dialog.m_sensorNo = sensor;
    dialog.m_selectKind = 1;
    dialog.m_sensorType = doc_.SensorType;
    dialog.m_sensorBusy = doc_.Measuring;
    dialog.m_filter = host_.app.general.RecipeSelect != 0;
    dialog.m_otherSensorsEnabled = true;
    dialog.m_familyCode = doc_.HeadFamily;
    // The document may go while the dialog is open: nothing of it is used
    // after the modal loop but through the application's table.
    const int result = runDialog(host_, dialog);
    saveRecipesAfterDialog(host_, dialog.m_changed);
    if (result != IDOK)
        return;
    CPendrixZTXDoc* doc = host_.app.SensorDocument[size_t(sensor)];
    if (!doc)
        return;
    if (!canTakeRecipe(host_.app, *doc)) {
        ztx::MessageBox(QStringLiteral("Recipe cannot be set."), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, kCaption);
        return;
    }
    const int recipe = dialog.m_currentRecipe;
    if (!doc->ApplySelectedRecipe(recipe))
        return;
    if (dialog.m_otherSensors)
        applyToOtherSensors(recipe);
}

void DocumentRecipeCommands::OnShowRecipe()
{
    doc_.ShowRecipe();
}

void DocumentRecipeCommands::ShowRecipeSlot(int slot)
{
    const RecipeRecord* record = host_.app.recipes.slot(slot);
    if (!record || !host_.editor)
        return;
    RecipeEditRequest request;
    request.slot = slot;
    request.accessKind = 7;
    request.caption = doc_.fromFile ? QStringLiteral("Recipe edit") : QStringLiteral("Recipe for Sensor%1").arg(doc_.sensorNo);
    request.selectKind = 1;
    request.sensor = doc_.fromFile ? 0 : doc_.sensorNo;
    request.sensorType = record->sensorType;
    request.familyCode = record->familyCode;
    request.checked = true;
    request.labelNumber = doc_.recipeNo;
    RecipeRecord unused = *record;
    host_.editor->run(request, *record, unused);
}

void DocumentRecipeCommands::applyToOtherSensors(int recipe)
{
    AppState& app = host_.app;
    const int own = doc_.sensorNo;
    if (ztx::MessageBox(QStringLiteral("Set the recipe No.%1 to the other connected sensors too?")
                            .arg(QString::asprintf("%02d", recipe)),
                        MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, kCaption)
        != IDYES)
        return;
    const RecipeRecord* rec = app.recipes.slot(recipe);
    QStringList left;
    for (int n = 1; n < kSensorSlots; ++n) {
        if (n == own || !app.SensorConnected[size_t(n)])
            continue;
        CPendrixZTXDoc* other = app.SensorDocument[size_t(n)];
        const bool fits = other && rec && canTakeRecipe(app, *other) && !other->Modified
                          && !(app.EdpmsFlag && other->RemoteMode && rec->mode != MeasureTrend)
                          && other->IsRecipeUsable(recipe);
        if (!fits || !other->ApplySelectedRecipe(recipe))
            left << QString::number(n);
    }
    if (!left.isEmpty())
        ztx::MessageBox(QStringLiteral("The recipe was not set to Sensor %1.").arg(left.join(QStringLiteral(", "))),
                        MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, kCaption);
}

} // namespace ztx
