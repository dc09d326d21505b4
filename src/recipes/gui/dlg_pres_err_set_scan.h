// `CDlgPresErrSetScan`, "Error & Warning Output Setting" (template 377): the
// thresholds of a Scan recipe by mass number, five masses at a time; only the
// masses of the recipe's sweep can be edited.
#pragma once

#include "recipes/gui/threshold_cell_dialog.h"
#include "recipes/threshold_handover.h"

namespace ztx {

class CDlgPresErrSetScan : public ThresholdCellDialog
{
    Q_OBJECT
public:
    explicit CDlgPresErrSetScan(const ProgramSettings& settings, QWidget* parent = nullptr);

    ScanThresholdTable table{};                           // by mass number; in, out
    std::array<qint32, kScanSweepEntries> massLabel{};    // in
    std::array<qint32, kScanSweepEntries> inSweep{};      // in
    qint32 maxMass = 0;                                   // the sensor type's; in

    int topMass() const { return topMass_; }

    void OnInitDialog() override;
    void OnFirstPage() { onScroll(0); }
    void OnPageUp() { onScroll(1); }
    void OnPageDown() { onScroll(2); }
    void OnLastPage() { onScroll(3); }

protected:
    void onScroll(int index) override;
    qint32* slotEnables(int slot) override { return table.enables[topMass_ + slot]; }
    // The template's ratio part is never shown.
    qint32* ratioEnables(int) override { return unusedRatioEnables_; }
    void readShownCells() override { readShownCells(topMass_); }
    bool exchangeFromControls() override;

private:
    void ShowRows(int shownTop);
    void readShownCells(int shownTop);
    void layoutSlots();

    int topMass_ = 1;
    int previousTopMass_ = 1;
    qint32 unusedRatioEnables_[kThresholdLevels] = {};
};

} // namespace ztx
