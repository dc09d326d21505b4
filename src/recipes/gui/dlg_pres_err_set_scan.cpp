#include "recipes/gui/dlg_pres_err_set_scan.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

constexpr ScanScroll kScrolls[4] = {ScanScroll::First, ScanScroll::PageUp, ScanScroll::PageDown, ScanScroll::Last};

} // namespace

CDlgPresErrSetScan::CDlgPresErrSetScan(const ProgramSettings& s, QWidget* parent) : ThresholdCellDialog(328, s, parent)
{
    // The template's statics of the DV flag, never shown.
    placeControl(new QLabel(QStringLiteral("DV OPEN")), this, {}, 100, 259, 40, 8)->hide();
    placeControl(new QLabel(QStringLiteral("DV CLOSE")), this, {}, 150, 259, 40, 8)->hide();
}

void CDlgPresErrSetScan::OnInitDialog()
{
    // A sensor type whose highest mass lies outside what the dialog can show
    // would page outside its lists.
    maxMass = scanDialogMaxMass(maxMass);
    topMass_ = 1;
    previousTopMass_ = 1;
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        fillCells(slots_[size_t(s)].edit, table.values[topMass_ + s][vs]);
    openCommon();
    hideRatioPart();
    layoutSlots();
}

void CDlgPresErrSetScan::layoutSlots()
{
    for (int s = 0; s < kShownRows; ++s) {
        const int m = topMass_ + s;
        Slot& slot = slots_[size_t(s)];
        slot.label->setText(QStringLiteral("   %1").arg(massLabel[size_t(m)], 3));
        slot.label->setEnabled(inSweep[size_t(m)] != 0);
        layoutCells(slot.check, slot.edit, table.enables[m], inSweep[size_t(m)] != 0);
    }
}

void CDlgPresErrSetScan::readShownCells(int shownTop)
{
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        readTickedCells(slots_[size_t(s)].check, slots_[size_t(s)].edit, table.values[shownTop + s][vs]);
}

void CDlgPresErrSetScan::ShowRows(int shownTop)
{
    readShownCells(shownTop);
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        fillCells(slots_[size_t(s)].edit, table.values[topMass_ + s][vs]);
    layoutSlots();
}

void CDlgPresErrSetScan::onScroll(int index)
{
    const std::optional<int> next = scrollScanMasses(topMass_, maxMass, kScrolls[index]);
    if (!next)
        return;
    previousTopMass_ = topMass_;
    topMass_ = *next;
    ShowRows(previousTopMass_);
}

bool CDlgPresErrSetScan::exchangeFromControls()
{
    if (!exchangeOptionsAndCells())
        return false;
    if (auto failure = ValidateScanThresholds(table, inSweep, valueSet)) {
        const int slot = failure->row - topMass_;
        refuseRule(*failure, slot >= 0 && slot < kShownRows ? slots_[size_t(slot)].edit[size_t(failure->level)]
                                                            : nullptr);
        return false;
    }
    exchangeGate();
    return true;
}

} // namespace ztx
