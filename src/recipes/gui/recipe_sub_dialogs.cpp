#include "recipes/gui/recipe_sub_dialogs.h"

#include "recipes/gui/dlg_calc_set.h"
#include "recipes/gui/dlg_gas_define.h"
#include "recipes/gui/dlg_rcp_edit.h"
#include "platform/gui/message_service.h"
#include "platform/value_text.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace ztx {

namespace {

int valueSetOf(CDlgRcpEdit& e, bool trend)
{
    if (e.radio(trend ? 1053 : 1044)->isChecked())
        return 0;
    if (e.radio(trend ? 1057 : 1043)->isChecked())
        return 1;
    return 2;
}

// The 22 on flags (channels, then Ratio1 and Ratio2) and the 20 masses as
// the controls show them; a reserved Ch20 shows no thresholds.
template <typename Handover>
void channelsOf(CDlgRcpEdit& e, const RecipeEditorValues& v, Handover& h)
{
    for (int ch = 1; ch <= kRecipeChannels; ++ch) {
        h.rowOn[size_t(ch)] = e.check(e.channelCheckId(ch))->isChecked() ? 1 : 0;
        h.mass[size_t(ch)] = qint32(textToInt64(e.edit(e.channelEditId(ch))->text().toLatin1()));
    }
    h.rowOn[21] = e.check(1600)->isChecked() ? 1 : 0;
    h.rowOn[22] = e.check(1601)->isChecked() ? 1 : 0;
    if (v.modeIndex == kModeTrend && v.ch20Reserved && e.inputs.backgroundMassNo != 0)
        h.rowOn[20] = 0;
}

} // namespace

void RecipeSubDialogs::pressureWarningSetting(CDlgRcpEdit& e, RecipeEditorValues& v)
{
    const bool readOnly = e.readOnly();
    if (e.inputs.multiAlarmFlag && v.modeIndex == kModeTrend) {
        ThresholdSheetHandover h;
        h.valueSet = valueSetOf(e, true);
        channelsOf(e, v, h);
        h.readOnly = readOnly;
        h.realTimeIdle = v.realTimeIdle;
        h.realTimeProcess = v.realTimeProcess;
        h.endOfStepMax = v.endOfStepMax;
        h.endOfStepMin = v.endOfStepMin;
        h.endOfStepAve = v.endOfStepAve;
        h.judgmentCount = {v.judgmentCountIdle, v.judgmentCountProcess, v.judgmentCountMax, v.judgmentCountMin,
                           v.judgmentCountAve};
        h.keepOutput = {v.keepOutputIdle, v.keepOutputProcess, v.keepOutputMax, v.keepOutputMin, v.keepOutputAve};
        if (thresholds_.editThresholdSheet(h, &e) != 1)
            return;
        v.realTimeIdle = h.realTimeIdle;
        v.realTimeProcess = h.realTimeProcess;
        v.endOfStepMax = h.endOfStepMax;
        v.endOfStepMin = h.endOfStepMin;
        v.endOfStepAve = h.endOfStepAve;
        v.judgmentCountIdle = h.judgmentCount[0];
        v.judgmentCountProcess = h.judgmentCount[1];
        v.judgmentCountMax = h.judgmentCount[2];
        v.judgmentCountMin = h.judgmentCount[3];
        v.judgmentCountAve = h.judgmentCount[4];
        v.keepOutputIdle = h.keepOutput[0];
        v.keepOutputProcess = h.keepOutput[1];
        v.keepOutputMax = h.keepOutput[2];
        v.keepOutputMin = h.keepOutput[3];
        v.keepOutputAve = h.keepOutput[4];
        return;
    }
    if (v.modeIndex == kModeScan) {
        ScanThresholdHandover h;
        h.valueSet = valueSetOf(e, false);
        e.UpdateData(true); // the sweep range as typed; a refusal does not stop the dialog
        for (int m = 0; m < kScanSweepEntries; ++m) {
            h.massLabel[size_t(m)] = m;
            h.inSweep[size_t(m)] = v.scanFirstMass <= m && m <= v.scanLastMass ? 1 : 0;
        }
        h.table = v.scanThresholds;
        h.keepOutput = v.scanKeepOutput;
        h.judgmentCount = v.scanJudgmentCount;
        h.firstMass = v.scanFirstMass;
        h.lastMass = v.scanLastMass;
        h.maxMass = v.typeMaxMass;
        h.hostGateOn = v.hostGate;
        h.hostGateThreshold = v.hostGatePressure;
        h.readOnly = readOnly;
        if (thresholds_.editScanThresholds(h, &e) != 1)
            return;
        v.scanKeepOutput = h.keepOutput;
        v.scanJudgmentCount = h.judgmentCount;
        v.scanThresholds = h.table;
        v.hostGate = h.hostGateOn;
        v.hostGatePressure = h.hostGateThreshold;
        return;
    }
    ChannelThresholdHandover h;
    h.valueSet = valueSetOf(e, v.modeIndex == kModeTrend);
    channelsOf(e, v, h);
    h.table = v.channelThresholds;
    h.judgmentCount = v.judgmentCount1;
    h.keepOutput = v.keepOutput1;
    h.dvCloseOnly = v.onlyDvClose;
    h.mode = v.modeIndex;
    h.hostGateOn = v.hostGate;
    h.hostGateThreshold = v.hostGatePressure;
    h.readOnly = readOnly;
    if (thresholds_.editChannelThresholds(h, &e) != 1)
        return;
    v.keepOutput1 = h.keepOutput;
    v.judgmentCount1 = h.judgmentCount;
    v.channelThresholds = h.table;
    v.onlyDvClose = h.dvCloseOnly;
    v.hostGate = h.hostGateOn;
    v.hostGatePressure = h.hostGateThreshold;
}

void RecipeSubDialogs::gasAlarmSetting(CDlgRcpEdit& e, RecipeEditorValues& v)
{
    CDlg_Gas_Define_ForRecipe dialog(&e);
    if (gasTable_)
        dialog.gases = gasTable_->gases;
    std::copy(std::begin(v.gasAlarm.gasActive), std::end(v.gasAlarm.gasActive), dialog.gasActive.begin());
    dialog.keepOutput = v.gasAlarm.keepOutput;
    dialog.judgmentCount = v.gasAlarm.judgmentCount;
    dialog.readOnly = e.readOnly();
    dialog.OnInitDialog();
    const int result = runModal ? runModal(dialog) : dialog.exec();
    if (result != IDOK)
        return;
    v.gasAlarm.judgmentCount = dialog.judgmentCount;
    v.gasAlarm.keepOutput = dialog.keepOutput;
    std::copy(dialog.gasActive.begin(), dialog.gasActive.end(), std::begin(v.gasAlarm.gasActive));
}

void RecipeSubDialogs::calcSetting(CDlgRcpEdit& e, RecipeEditorValues& v)
{
    CDlg_Calc_Set dialog(&e);
    dialog.channels = v.calcChannels;
    dialog.andAlarms = v.andAlarms;
    dialog.calcKeepOutput = v.calcKeepOutput;
    dialog.calcJudgmentCount = v.calcJudgmentCount;
    dialog.andKeepOutput = v.andKeepOutput;
    dialog.andJudgmentCount = v.andJudgmentCount;
    // The sweep range as its edits read now, typed or not.
    dialog.firstMass = int(textToInt64(e.edit(1035)->text().toLatin1()));
    dialog.lastMass = int(textToInt64(e.edit(1038)->text().toLatin1()));
    dialog.totalPressureListed = e.check(1149)->isChecked();
    dialog.hostPressureListed = e.context.plcFlag != 0 || e.context.ccLinkFlag != 0;
    dialog.gasNames = gasNames;
    dialog.readOnly = e.readOnly();
    dialog.runModal = runModal;
    dialog.OnInitDialog();
    const int result = runModal ? runModal(dialog) : dialog.exec();
    if (result != IDOK)
        return;
    v.calcChannels = dialog.channels;
    v.andAlarms = dialog.andAlarms;
    v.calcKeepOutput = dialog.calcKeepOutput;
    v.calcJudgmentCount = dialog.calcJudgmentCount;
    v.andKeepOutput = dialog.andKeepOutput;
    v.andJudgmentCount = dialog.andJudgmentCount;
}

} // namespace ztx
