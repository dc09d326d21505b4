#include "recipes/gui/end_of_step_threshold_page.h"

#include "platform/gui/dialog_controls.h"
#include "recipes/threshold_rules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

constexpr int kWarning = 0;
constexpr int kError = 1;
constexpr int kRatios = 2;
constexpr int kLevels = EndOfStepThresholdPage::kShownLevels;

// The template's ids of the channel rows, Ch1..Ch20, per level. The Error
// columns break their runs (the check at Ch19, the edit at Ch9, the "%" at
// Ch1 and Ch2), so every id is written out.
constexpr int kChannelChecks[kLevels][kRecipeChannels] = {
    {1976, 1977, 1978, 1979, 1980, 1981, 1982, 1983, 1984, 1985,
     1986, 1987, 1988, 1989, 1990, 1991, 1992, 1993, 1994, 1995},
    {2016, 2017, 2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025,
     2026, 2027, 2028, 2029, 2030, 2031, 2032, 2033, 2038, 2039},
};
constexpr int kChannelEdits[kLevels][kRecipeChannels] = {
    {1996, 1997, 1998, 1999, 2000, 2001, 2002, 2003, 2004, 2005,
     2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015},
    {2044, 2045, 2046, 2047, 2048, 2049, 2050, 2051, 2053, 2055,
     2056, 2057, 2058, 2059, 2060, 2061, 2062, 2063, 2064, 2065},
};
constexpr int kChannelPercents[kLevels][kRecipeChannels] = {
    {2066, 2067, 2068, 2069, 2070, 2071, 2072, 2073, 2074, 2075,
     2076, 2077, 2078, 2079, 2080, 2081, 2082, 2083, 2084, 2085},
    {2087, 2086, 2088, 2089, 2090, 2091, 2092, 2093, 2094, 2095,
     2096, 2097, 2098, 2099, 2100, 2101, 2102, 2103, 2104, 2105},
};
// Ratio1 and Ratio2: label, then check and edit per level.
constexpr int kRatioLabelIds[kRatios] = {2106, 2107};
constexpr int kRatioIds[kRatios][kLevels][2] = {
    {{2108, 2110}, {2112, 2114}},
    {{2109, 2111}, {2113, 2115}},
};
// The x of check, edit and "%" per level.
constexpr int kColumnX[kLevels][3] = {{66, 78, 132}, {162, 174, 228}};

using Page = EndOfStepThresholdPage;

// The order the page sets its controls in: Warning of Ch1..Ch20, Error of
// Ch1..Ch20, then Ratio1 Warning, Ratio1 Error, Ratio2 Warning, Ratio2 Error.
template <typename F>
void forEachShownElement(F&& f)
{
    for (int level = 0; level < kLevels; ++level)
        for (int row = 1; row <= kRecipeChannels; ++row)
            f(row, level);
    for (int row = Page::kRatio1; row <= Page::kRatio2; ++row)
        for (int level = 0; level < kLevels; ++level)
            f(row, level);
}

// The order the page reads its edits back in: per level Ch1..Ch20, then
// Ratio1 and Ratio2, Warning before Error.
template <typename F>
void forEachReadElement(F&& f)
{
    for (int level = 0; level < kLevels; ++level)
        for (int row = 1; row <= Page::kRatio2; ++row)
            f(row, level);
}

} // namespace

int EndOfStepThresholdPage::checkId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelChecks[level][row - 1] : kRatioIds[row - kRatio1][level][0];
}

int EndOfStepThresholdPage::editId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelEdits[level][row - 1] : kRatioIds[row - kRatio1][level][1];
}

int EndOfStepThresholdPage::percentId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelPercents[level][row - 1] : 0;
}

int EndOfStepThresholdPage::labelId(int row)
{
    return row <= kRecipeChannels ? channelLabelId(row) : kRatioLabelIds[row - kRatio1];
}

EndOfStepThresholdPage::EndOfStepThresholdPage(int templateId, const QString& caption)
    : ThresholdSheetPage(templateId, caption)
{
}

void EndOfStepThresholdPage::CreateControls()
{
    placeControl(new QLabel(QStringLiteral("Warning")), this, idName(1974), kColumnX[kWarning][0], 18, 60, 8);
    placeControl(new QLabel(QStringLiteral("Error")), this, idName(1975), 168, 18, 60, 8);
    createFrame(kRatioLabelIds[0], kRatioLabelIds[1]);
    for (int row = 1; row <= kRatio2; ++row) {
        const int y = rowTop(row);
        for (int level = 0; level < kLevels; ++level) {
            Element& e = elements_[size_t(row)][size_t(level)];
            const int* x = kColumnX[level];
            e.check = placeControl(new QCheckBox, this, idName(checkId(row, level)), x[0], y, 12, 12);
            e.edit = placeControl(new QLineEdit, this, idName(editId(row, level)), x[1], y, 48, 12);
            if (row <= kRecipeChannels)
                e.percent = placeControl(new QLabel(QStringLiteral("%")), this, idName(percentId(row, level)), x[2],
                                         y + 2, 12, 8);
            connect(e.check, &QCheckBox::clicked, this, [this, row, level] { OnCheckThreshold(row, level); });
        }
    }
    createOptions();
}

void EndOfStepThresholdPage::OnInitDialog()
{
    const int vs = shownValueSet(valueSet);
    initLabels();
    forEachShownElement(
        [&](int row, int level) { edit(row, level)->setText(FormatPercent(table.values[row][vs][level])); });
    forEachShownElement([&](int row, int level) {
        initElement(check(row, level), edit(row, level), rowOn[size_t(row)] != 0, table.enables[row][level] != 0);
    });
    initOptions();
}

void EndOfStepThresholdPage::OnOK()
{
    // Only the shown value set and the two shown levels are written; an
    // unticked element keeps its value whatever its edit shows.
    const int vs = shownValueSet(valueSet);
    forEachReadElement([&](int row, int level) {
        if (check(row, level)->isChecked())
            table.values[row][vs][level] = readThresholdText(edit(row, level)->text());
    });
}

void EndOfStepThresholdPage::OnCheckThreshold(int row, int level)
{
    // One enable per row and level, shared by the three value sets.
    table.enables[row][level] = followCheck(check(row, level), edit(row, level));
}

CPropertyPagePresErrSet3::CPropertyPagePresErrSet3()
    : EndOfStepThresholdPage(365, QStringLiteral("End of Step (MAX)"))
{
}

CPropertyPagePresErrSet4::CPropertyPagePresErrSet4()
    : EndOfStepThresholdPage(362, QStringLiteral("End of Step (MIN)"))
{
}

CPropertyPagePresErrSet5::CPropertyPagePresErrSet5()
    : EndOfStepThresholdPage(366, QStringLiteral("End of Step (AVE)"))
{
}

} // namespace ztx
