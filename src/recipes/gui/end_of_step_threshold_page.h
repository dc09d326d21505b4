// The end-of-step pages of the "Error & Warning Output Setting" sheet:
// "End of Step (MAX)" (template 365, table 4), "End of Step (MIN)" (362,
// table 5) and "End of Step (AVE)" (366, table 6). One page kind, three
// classes that differ only in the template. Each row has a Warning and an
// Error percentage in the shown value set; the spare level is carried and
// never shown. Percentages are not validated: only Judgment counts is refused.
//
// Like the real-time pages these edit the value set of the editor's Trend
// unit buttons, while the document's end-of-step judgement takes its limits
// from value set 1 (pressure) alone and never reads the Judgment counts; the
// recipe keeps all three value sets and the count as the operator set them.
#pragma once

#include "recipes/gui/threshold_sheet_page.h"

#include <array>

namespace ztx {

class EndOfStepThresholdPage : public ThresholdSheetPage
{
    Q_OBJECT
public:
    // The levels a page shows: 0 Warning, 1 Error.
    static constexpr int kShownLevels = 2;

    // Filled by the caller with the fields of ThresholdSheetPage.
    EndOfStepThresholdTable table{};                 // rows 1..22; in, out

    // The control ids of an element (row 1..22, level 0..1); a ratio row has
    // no "%" label (0).
    static int checkId(int row, int level);
    static int editId(int row, int level);
    static int percentId(int row, int level);
    static int labelId(int row);

    QCheckBox* check(int row, int level) const { return elements_[size_t(row)][size_t(level)].check; }
    QLineEdit* edit(int row, int level) const { return elements_[size_t(row)][size_t(level)].edit; }
    QLabel* percent(int row, int level) const { return elements_[size_t(row)][size_t(level)].percent; }

    void CreateControls() override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCheckThreshold(int row, int level);

protected:
    EndOfStepThresholdPage(int templateId, const QString& caption);

private:
    struct Element
    {
        QCheckBox* check = nullptr;
        QLineEdit* edit = nullptr;
        QLabel* percent = nullptr;
    };

    std::array<std::array<Element, kShownLevels>, kThresholdRows> elements_{};
};

// `CPropertyPagePresErrSet3`: "End of Step (MAX)", the third page, table 4.
class CPropertyPagePresErrSet3 : public EndOfStepThresholdPage
{
    Q_OBJECT
public:
    CPropertyPagePresErrSet3();
};

// `CPropertyPagePresErrSet4`: "End of Step (MIN)", the fourth page, table 5.
class CPropertyPagePresErrSet4 : public EndOfStepThresholdPage
{
    Q_OBJECT
public:
    CPropertyPagePresErrSet4();
};

// `CPropertyPagePresErrSet5`: "End of Step (AVE)", the fifth page, table 6.
class CPropertyPagePresErrSet5 : public EndOfStepThresholdPage
{
    Q_OBJECT
public:
    CPropertyPagePresErrSet5();
};

} // namespace ztx
