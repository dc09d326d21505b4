// The editor's "Setting" buttons for real: the threshold launcher over the
// threshold dialogs, the recipe's gas-alarm choice and its calculated
// channels with their AND alarms.
#pragma once

#include "recipes/gui/recipe_editor_sub_dialogs.h"
#include "recipes/gui/threshold_dialogs.h"

#include <functional>

class QDialog;

namespace ztx {

struct GasDefinitionTable;
struct GasNameTable;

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
    // The application's gas names, which the formula dialog lists for the
    // mass numbers; without them the masses show blank names.
    const GasNameTable* gasNames = nullptr;

    // `CDlgRcpEdit::OnPressureWarningSetting`: the sheet for Trend with the
    // multi-alarm flag, the scan dialog in Scan, the channel dialog otherwise.
    void pressureWarningSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;
    // `CDlgRcpEdit::OnGasAlarmSetting`: the gases the recipe watches for, its
    // keep-output flag and judgement count, taken back on OK only.
    void gasAlarmSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;
    // `CDlgRcpEdit::OnCalcSetting`: both tables and their four option words,
    // taken back on OK only.
    void calcSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;

private:
    ThresholdDialogs& thresholds_;
    const GasDefinitionTable* gasTable_;
};

} // namespace ztx
