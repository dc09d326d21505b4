// The three "Setting" buttons of the recipe editor: the threshold launcher,
// the gas-alarm dialog and the calculated channels. Each call gets the editor
// and its values; until the dialogs exist the calls do nothing.
#pragma once

class CDlgRcpEdit;

namespace ztx {

struct RecipeEditorValues;

class RecipeEditorSubDialogs
{
public:
    virtual ~RecipeEditorSubDialogs() = default;
    virtual void pressureWarningSetting(CDlgRcpEdit&, RecipeEditorValues&) {}
    virtual void gasAlarmSetting(CDlgRcpEdit&, RecipeEditorValues&) {}
    virtual void calcSetting(CDlgRcpEdit&, RecipeEditorValues&) {}
};

} // namespace ztx
