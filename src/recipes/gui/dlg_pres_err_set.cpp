#include "recipes/gui/dlg_pres_err_set.h"

#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

constexpr int kRatioRow1 = kRecipeChannels + 1;

constexpr ChannelScroll kScrolls[4] = {ChannelScroll::FiveUp, ChannelScroll::OneUp, ChannelScroll::OneDown,
                                       ChannelScroll::FiveDown};

} // namespace

CDlgPresErrSet::CDlgPresErrSet(const ProgramSettings& s, QWidget* parent) : ThresholdCellDialog(341, s, parent) {}

bool CDlgPresErrSet::staged() const
{
    return stagedAlarmMode(mode + 1, settings.PlcFlag, settings.FabiseqFlag, settings.MultiAlarmFlag);
}

void CDlgPresErrSet::OnInitDialog()
{
    topRow_ = 1;
    previousTopRow_ = 1;
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        fillCells(slots_[size_t(s)].edit, table.values[topRow_ + s][vs]);
    for (int r = 0; r < 2; ++r)
        fillCells(ratio_[size_t(r)].edit, table.values[kRatioRow1 + r][vs]);
    dvClose_->setChecked(dvCloseOnly != 0);
    openCommon();
    if (mode == kHeLeakModeIndex)
        hideRatioPart();
    layoutRows();
    for (int r = 0; r < 2; ++r) {
        const int row = kRatioRow1 + r;
        ratio_[size_t(r)].label->setEnabled(rowOn[size_t(row)] != 0);
        layoutCells(ratio_[size_t(r)].check, ratio_[size_t(r)].edit, table.enables[row], rowOn[size_t(row)] != 0);
    }
}

void CDlgPresErrSet::layoutRows()
{
    for (int s = 0; s < kShownRows; ++s) {
        const int row = topRow_ + s;
        Slot& slot = slots_[size_t(s)];
        slot.label->setText(QStringLiteral(" Ch%1 %2").arg(row).arg(mass[size_t(row)], 3));
        slot.label->setEnabled(rowOn[size_t(row)] != 0);
        layoutCells(slot.check, slot.edit, table.enables[row], rowOn[size_t(row)] != 0);
    }
}

void CDlgPresErrSet::readShownCells(int shownTop)
{
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        readTickedCells(slots_[size_t(s)].check, slots_[size_t(s)].edit, table.values[shownTop + s][vs]);
    for (int r = 0; r < 2; ++r)
        readTickedCells(ratio_[size_t(r)].check, ratio_[size_t(r)].edit, table.values[kRatioRow1 + r][vs]);
}

void CDlgPresErrSet::ShowRows(int shownTop)
{
    readShownCells(shownTop);
    const int vs = shownValueSet(valueSet);
    for (int s = 0; s < kShownRows; ++s)
        fillCells(slots_[size_t(s)].edit, table.values[topRow_ + s][vs]);
    for (int r = 0; r < 2; ++r)
        fillCells(ratio_[size_t(r)].edit, table.values[kRatioRow1 + r][vs]);
    layoutRows();
    for (int r = 0; r < 2; ++r)
        for (int level = 0; level < kThresholdLevels; ++level)
            ratio_[size_t(r)].check[size_t(level)]->setChecked(table.enables[kRatioRow1 + r][level] != 0);
}

void CDlgPresErrSet::onScroll(int index)
{
    const std::optional<int> next = scrollChannelRows(topRow_, kScrolls[index]);
    if (!next)
        return;
    previousTopRow_ = topRow_;
    topRow_ = *next;
    ShowRows(previousTopRow_);
}

QLineEdit* CDlgPresErrSet::editOfRow(int row, int level) const
{
    if (row >= topRow_ && row < topRow_ + kShownRows)
        return slots_[size_t(row - topRow_)].edit[size_t(level)];
    if (row >= kRatioRow1)
        return ratio_[size_t(row - kRatioRow1)].edit[size_t(level)];
    return nullptr;
}

bool CDlgPresErrSet::exchangeFromControls()
{
    if (!exchangeOptionsAndCells())
        return false;
    if (!staged()) {
        if (auto failure = ValidateChannelThresholds(table, rowOn, valueSet, mode)) {
            refuseRule(*failure, editOfRow(failure->row, failure->level));
            return false;
        }
    }
    dvCloseOnly = dvClose_->isChecked() ? 1 : 0;
    std::vector<QLineEdit*> ratioCells;
    for (const RatioRow& row : ratio_)
        ratioCells.insert(ratioCells.end(), row.edit.begin(), row.edit.end());
    if (!checkCellTexts(ratioCells))
        return false;
    exchangeGate();
    return true;
}

} // namespace ztx
