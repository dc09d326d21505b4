// The editor's "Setting" buttons for real: the threshold launcher over the
// threshold dialogs and the recipe's gas-alarm choice. The calculated-channel
// dialogs are not here yet; their button does nothing.
#pragma once

#include "recipes/gui/recipe_editor_sub_dialogs.h"
#include "recipes/gui/threshold_dialogs.h"

#include <functional>

class QDialog;

namespace ztx {

struct GasDefinitionTable;

class RecipeSubDialogs : public RecipeEditorSubDialogs
{
public:
    // `gasTable` is the application's, shown by the gas-alarm dialog and
    // never changed there; without one the dialog shows no gases.
    explicit RecipeSubDialogs(ThresholdDialogs& thresholds, const GasDefinitionTable* gasTable = nullptr)
        : thresholds_(thresholds), gasTable_(gasTable)
    {
    }

    // Runs a sub-dialog; exec() unless a test scripts it.
    std::function<int(QDialog&)> runModal;

    // `CDlgRcpEdit::OnPressureWarningSetting`: the sheet for Trend with the
    // multi-alarm flag, the scan dialog in Scan, the channel dialog otherwise.
    void pressureWarningSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;
    // `CDlgRcpEdit::OnGasAlarmSetting`: the gases the recipe watches for, its
    // keep-output flag and judgement count, taken back on OK only.
    void gasAlarmSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;

private:
    ThresholdDialogs& thresholds_;
    const GasDefinitionTable* gasTable_;
};

} // namespace ztx
