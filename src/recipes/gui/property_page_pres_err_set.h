// The real-time pages of the "Error & Warning Output Setting" sheet:
// "Real Time (Idle)" (template 364, table 2) and "Real Time (Process)"
// (template 363, table 3). One page kind, two classes that differ only in the
// template; the page does not know which table it edits. Unlike the threshold
// dialogs the page checks no sign or order: only Judgment counts is refused.
#pragma once

#include "recipes/gui/threshold_sheet_page.h"
#include "settings/program_settings.h"

#include <array>

namespace ztx {

class RealTimeThresholdPage : public ThresholdSheetPage
{
    Q_OBJECT
public:
    // Filled by the caller with the fields of ThresholdSheetPage.
    ThresholdTable table{};                          // rows 1..22; in, out

    // The control ids of an element (row 1..22, level 0..3); a ratio row has
    // no unit label (0).
    static int checkId(int row, int level);
    static int editId(int row, int level);
    static int unitId(int row, int level);
    static int labelId(int row);

    QCheckBox* check(int row, int level) const { return elements_[size_t(row)][size_t(level)].check; }
    QLineEdit* edit(int row, int level) const { return elements_[size_t(row)][size_t(level)].edit; }
    QLabel* unit(int row, int level) const { return elements_[size_t(row)][size_t(level)].unit; }

    void CreateControls() override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCheckThreshold(int row, int level);

protected:
    RealTimeThresholdPage(int templateId, const QString& caption, const ProgramSettings& settings);

private:
    struct Element
    {
        QCheckBox* check = nullptr;
        QLineEdit* edit = nullptr;
        QLabel* unit = nullptr;
    };
    // Walks the 88 elements in the page's order: Error(Low) of Ch1..Ch20,
    // then the other levels, then Ratio1's four levels and Ratio2's.
    template <typename F>
    static void forEachElement(F&& f);

    const ProgramSettings& settings_;
    std::array<std::array<Element, kThresholdLevels>, kThresholdRows> elements_{};
};

// `CPropertyPagePresErrSet1`: "Real Time (Idle)", the first page, table 2.
class CPropertyPagePresErrSet1 : public RealTimeThresholdPage
{
    Q_OBJECT
public:
    explicit CPropertyPagePresErrSet1(const ProgramSettings& settings);
};

// `CPropertyPagePresErrSet2`: "Real Time (Process)", the second page, table 3.
class CPropertyPagePresErrSet2 : public RealTimeThresholdPage
{
    Q_OBJECT
public:
    explicit CPropertyPagePresErrSet2(const ProgramSettings& settings);
};

// `CPropertySheetPresErrSet`: the sheet itself adds nothing to the
// framework's; the opener adds the pages in the order Idle, Process, then the
// end-of-step pages.
class CPropertySheetPresErrSet : public PropertySheet
{
    Q_OBJECT
public:
    CPropertySheetPresErrSet(const QString& caption, QWidget* parent, int startPage)
        : PropertySheet(caption, parent, startPage)
    {
    }
};

} // namespace ztx
