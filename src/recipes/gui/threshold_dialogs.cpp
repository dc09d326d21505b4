#include "recipes/gui/threshold_dialogs.h"

#include "platform/gui/message_service.h"
#include "recipes/gui/dlg_pres_err_set.h"
#include "recipes/gui/dlg_pres_err_set_scan.h"
#include "recipes/gui/end_of_step_threshold_page.h"
#include "recipes/gui/property_page_pres_err_set.h"

#include <iterator>

namespace ztx {

namespace {

// The fields both dialogs take from their hand-over and give back on OK.
template <typename Dialog, typename Handover>
void fillCommon(Dialog& d, const Handover& h)
{
    d.table = h.table;
    d.valueSet = h.valueSet;
    d.readOnly = h.readOnly;
    d.keepOutput = h.keepOutput;
    d.judgmentCount = h.judgmentCount;
    d.hostGateOn = h.hostGateOn;
    d.hostGateThreshold = h.hostGateThreshold;
}

template <typename Dialog, typename Handover>
void takeCommon(Handover& h, const Dialog& d)
{
    h.table = d.table;
    h.keepOutput = d.keepOutput;
    h.judgmentCount = d.judgmentCount;
    h.hostGateOn = d.hostGateOn;
    h.hostGateThreshold = d.hostGateThreshold;
}

} // namespace

int ThresholdDialogWindows::run(QDialog& dialog)
{
    const int result = runModal ? runModal(dialog) : dialog.exec();
    return result == IDOK ? IDOK : IDCANCEL;
}

int ThresholdDialogWindows::editChannelThresholds(ChannelThresholdHandover& h, QWidget*)
{
    // The dialog has no parent window, as the editor always opened it.
    CDlgPresErrSet dialog(settings_);
    fillCommon(dialog, h);
    dialog.mass = h.mass;
    dialog.rowOn = h.rowOn;
    dialog.mode = h.mode;
    dialog.dvCloseOnly = h.dvCloseOnly;
    dialog.OnInitDialog();
    if (run(dialog) != IDOK)
        return IDCANCEL;
    takeCommon(h, dialog);
    h.dvCloseOnly = dialog.dvCloseOnly;
    return IDOK;
}

int ThresholdDialogWindows::editScanThresholds(ScanThresholdHandover& h, QWidget*)
{
    CDlgPresErrSetScan dialog(settings_);
    fillCommon(dialog, h);
    dialog.massLabel = h.massLabel;
    dialog.inSweep = h.inSweep;
    dialog.maxMass = h.maxMass;
    dialog.OnInitDialog();
    if (run(dialog) != IDOK)
        return IDCANCEL;
    takeCommon(h, dialog);
    return IDOK;
}

int ThresholdDialogWindows::editThresholdSheet(ThresholdSheetHandover& h, QWidget* parent)
{
    // The pages live beside the sheet, as the opener's own objects, and
    // every page takes the same rows, masses, value set and access.
    CPropertySheetPresErrSet sheet(h.caption, parent, 0);
    CPropertyPagePresErrSet1 idle(settings_);
    CPropertyPagePresErrSet2 process(settings_);
    CPropertyPagePresErrSet3 max;
    CPropertyPagePresErrSet4 min;
    CPropertyPagePresErrSet5 ave;
    ThresholdSheetPage* pages[] = {&idle, &process, &max, &min, &ave};
    idle.table = h.realTimeIdle;
    process.table = h.realTimeProcess;
    max.table = h.endOfStepMax;
    min.table = h.endOfStepMin;
    ave.table = h.endOfStepAve;
    for (size_t i = 0; i < std::size(pages); ++i) {
        ThresholdSheetPage& page = *pages[i];
        page.mass = h.mass;
        page.rowOn = h.rowOn;
        page.valueSet = h.valueSet;
        page.readOnly = h.readOnly;
        page.judgmentCount = h.judgmentCount[i];
        page.keepOutput = h.keepOutput[i];
        sheet.AddPage(&page);
    }
    if (run(sheet) != IDOK)
        return IDCANCEL;
    // Every page, shown or not: a page never shown gives back what it got.
    h.realTimeIdle = idle.table;
    h.realTimeProcess = process.table;
    h.endOfStepMax = max.table;
    h.endOfStepMin = min.table;
    h.endOfStepAve = ave.table;
    for (size_t i = 0; i < std::size(pages); ++i) {
        h.judgmentCount[i] = pages[i]->judgmentCount;
        h.keepOutput[i] = pages[i]->keepOutput;
    }
    return IDOK;
}

} // namespace ztx
