// The editor's "Setting" buttons for real: the threshold launcher over the
// threshold dialogs. The gas-alarm and calculated-channel dialogs are not
// here yet; their buttons do nothing.
#pragma once

#include "recipes/gui/recipe_editor_sub_dialogs.h"
#include "recipes/gui/threshold_dialogs.h"

namespace ztx {

class RecipeSubDialogs : public RecipeEditorSubDialogs
{
public:
    explicit RecipeSubDialogs(ThresholdDialogs& thresholds) : thresholds_(thresholds) {}

    // `CDlgRcpEdit::OnPressureWarningSetting`: the sheet for Trend with the
    // multi-alarm flag, the scan dialog in Scan, the channel dialog otherwise.
    void pressureWarningSetting(CDlgRcpEdit& editor, RecipeEditorValues& values) override;

private:
    ThresholdDialogs& thresholds_;
};

} // namespace ztx
