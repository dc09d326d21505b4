#include "recipes/gui/dialog_recipe_editor_runner.h"

#include "measure/pendrix_doc.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "recipes/recipe_transfer.h"

namespace ztx {

DialogRecipeEditorRunner::DialogRecipeEditorRunner(AppState& app) : app_(app) {}

void DialogRecipeEditorRunner::prepare(CDlgRcpEdit& e, const RecipeEditRequest& req, const RecipeRecord& record) const
{
    recipeToEditor(record, e.values);
    const bool empty = record.isEmpty();
    if (req.checked && empty)
        e.values.modeIndex = 0; // an empty slot starts at Scan
    const int labelNumber = req.labelNumber >= 0 ? req.labelNumber : req.slot;
    e.values.recipeNumberLabel = QByteArray("Recipe No.") + QByteArray::number(labelNumber).rightJustified(2, '0');
    RecipeEditorInputs& in = e.inputs;
    in.accessKind = req.accessKind;
    in.caption = req.caption;
    in.recipeNumberLabel = e.values.recipeNumberLabel;
    if (req.checked)
        in.sensorTypeIndex = !empty ? record.sensorType : (req.selectKind ? req.sensorType : 0);
    else
        in.sensorTypeIndex = req.sensorType;
    in.familyCode = req.checked && !empty ? record.familyCode : req.familyCode;
    in.fixedSensorType = req.selectKind;
    in.sensorNo = req.sensor;
    in.multiAlarmFlag = app_.MultiAlarmFlag;
    in.backgroundMassNo = app_.BackgroundMassNo;
    // Without a sensor there are no baseline options to take.
    const bool sensor = req.sensor >= 1 && req.sensor < kSensorSlots;
    in.baselinePdw = sensor ? app_.sensorSettings[size_t(req.sensor)].TrendBaselineOn[0] : 0;
    in.baselineOther = sensor ? app_.sensorSettings[size_t(req.sensor)].TrendBaselineOn[1] : 0;

    RecipeEditorContext& c = e.context;
    c.sensorTypes = &app_.sensorTypes;
    c.plcFlag = app_.PlcFlag;
    c.ccLinkFlag = app_.CCLinkFlg;
    c.gasAlarmDisable = app_.GasAlarmDisable;
    c.calcAlarmDisable = app_.CalcAlarmDisable;
    c.inspectionFlag = app_.InspectionFlag;
    c.linearityFlag = app_.LinearityFlag;
    c.pressureUnit = app_.PressureUnit;
    if (const CPendrixZTXDoc* doc = activeDocument ? activeDocument() : nullptr) {
        c.haveDocument = true;
        c.documentPressureUnit = doc->pressureUnit;
        c.documentFromFile = doc->fromFile;
        c.documentBackgroundFlag = doc->trendBaseLine;
        c.documentEmission = doc->emission;
    }
    e.subDialogs = subDialogs;
}

RecipeRecord DialogRecipeEditorRunner::stored(const CDlgRcpEdit& e, const RecipeEditRequest& req,
                                              const RecipeRecord& record) const
{
    RecipeStoreInputs in;
    in.sensorType = req.selectKind == 0 ? e.inputs.sensorTypeIndex : req.sensorType;
    if (const SensorTypeRecord* row = app_.sensorTypes.row(in.sensorType)) {
        in.familyCode = sensorFamilyCode(row->nameText());
        in.typeMaximumMass = row->maximumMass;
    }
    in.linearityFlag = app_.LinearityFlag;
    return editorToRecipe(record, e.values, in);
}

int DialogRecipeEditorRunner::run(const RecipeEditRequest& req, const RecipeRecord& record, RecipeRecord& candidate)
{
    CDlgRcpEdit editor(parent);
    prepare(editor, req, record);
    editor.OnInitDialog();
    const int result = runModal ? runModal(editor) : editor.exec();
    if (result == CDlgRcpEdit::kResultSave || result == CDlgRcpEdit::kResultApply)
        candidate = stored(editor, req, record);
    return result;
}

} // namespace ztx
