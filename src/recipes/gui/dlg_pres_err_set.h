// `CDlgPresErrSet`, "Error & Warning Output Setting" (template 191): the
// thresholds of a recipe's twenty channels, five rows at a time, and of its
// two ratio channels, for the value set the recipe shows.
#pragma once

#include "recipes/gui/threshold_cell_dialog.h"

namespace ztx {

class CDlgPresErrSet : public ThresholdCellDialog
{
    Q_OBJECT
public:
    explicit CDlgPresErrSet(const ProgramSettings& settings, QWidget* parent = nullptr);

    // The working copy: rows 1..22 by the recipe's own numbers.
    ThresholdTable table{};                              // in, out
    std::array<qint32, kRecipeChannels + 1> mass{};      // [1..20], in
    std::array<qint32, kThresholdRows> rowOn{};          // [1..22], in
    qint32 mode = 0;                                     // the editor's mode index, in
    qint32 dvCloseOnly = 1;                              // in, out

    int topRow() const { return topRow_; }

    void OnInitDialog() override;
    void OnPageUp() { onScroll(0); }
    void OnRowUp() { onScroll(1); }
    void OnRowDown() { onScroll(2); }
    void OnPageDown() { onScroll(3); }

    bool staged() const;

protected:
    bool stagedHeadings() const override { return staged(); }
    void onScroll(int index) override;
    qint32* slotEnables(int slot) override { return table.enables[topRow_ + slot]; }
    qint32* ratioEnables(int ratio) override { return table.enables[kRecipeChannels + 1 + ratio]; }
    void readShownCells() override { readShownCells(topRow_); }
    bool exchangeFromControls() override;

private:
    // Reads the ticked cells of the rows shown from `shownTop`, then shows
    // the rows from topRow_.
    void ShowRows(int shownTop);
    void readShownCells(int shownTop);
    void layoutRows();
    QLineEdit* editOfRow(int row, int level) const;

    int topRow_ = 1;
    int previousTopRow_ = 1;
};

} // namespace ztx
