#include "recipes/gui/property_page_pres_err_set.h"

#include "platform/gui/dialog_controls.h"
#include "recipes/threshold_rules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

// Per level: the first ids of the channel rows (check, edit, unit, each plus
// the channel number) and the x of check, edit and unit.
constexpr int kChannelBase[kThresholdLevels][3] = {{1853, 1873, 1893}, {1913, 1933, 1953}, {1973, 1993, 2013},
                                                   {2093, 2113, 2133}};
constexpr int kColumnX[kThresholdLevels][3] = {{66, 78, 132}, {162, 174, 228}, {258, 270, 324}, {354, 366, 420}};
// Ratio1 and Ratio2: check and edit per level.
constexpr int kRatioIds[2][kThresholdLevels][2] = {
    {{2034, 2036}, {2040, 2042}, {2046, 2048}, {2154, 2156}},
    {{2035, 2037}, {2041, 2043}, {2047, 2049}, {2155, 2157}},
};
constexpr int kRatioLabelIds[2] = {1142, 1146};

} // namespace

int RealTimeThresholdPage::checkId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelBase[level][0] + row : kRatioIds[row - kRatio1][level][0];
}

int RealTimeThresholdPage::editId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelBase[level][1] + row : kRatioIds[row - kRatio1][level][1];
}

int RealTimeThresholdPage::unitId(int row, int level)
{
    return row <= kRecipeChannels ? kChannelBase[level][2] + row : 0;
}

int RealTimeThresholdPage::labelId(int row)
{
    return row <= kRecipeChannels ? channelLabelId(row) : kRatioLabelIds[row - kRatio1];
}

template <typename F>
void RealTimeThresholdPage::forEachElement(F&& f)
{
    for (int level = 0; level < kThresholdLevels; ++level)
        for (int row = 1; row <= kRecipeChannels; ++row)
            f(row, level);
    for (int row = kRatio1; row <= kRatio2; ++row)
        for (int level = 0; level < kThresholdLevels; ++level)
            f(row, level);
}

RealTimeThresholdPage::RealTimeThresholdPage(int templateId, const QString& caption, const ProgramSettings& settings)
    : ThresholdSheetPage(templateId, caption), settings_(settings)
{
}

void RealTimeThresholdPage::CreateControls()
{
    static const char* const heads[kThresholdLevels] = {"Error(Low)", "Warning(Low)", "Warning(Hi)", "Error(Hi)"};
    for (int level = 0; level < kThresholdLevels; ++level)
        placeControl(new QLabel(QString::fromLatin1(heads[level])), this, idName(1849 + level),
                     kColumnX[level][0], 18, 60, 8);
    createFrame(kRatioLabelIds[0], kRatioLabelIds[1]);
    for (int row = 1; row <= kRatio2; ++row) {
        const bool ratio = row > kRecipeChannels;
        const int y = rowTop(row);
        for (int level = 0; level < kThresholdLevels; ++level) {
            Element& e = elements_[size_t(row)][size_t(level)];
            const int* x = kColumnX[level];
            e.check = placeControl(new QCheckBox, this, idName(checkId(row, level)), x[0], y, 12, 12);
            e.edit = placeControl(new QLineEdit, this, idName(editId(row, level)), x[1], y, 48, 12);
            if (!ratio)
                e.unit = placeControl(new QLabel(QStringLiteral("Pa")), this, idName(unitId(row, level)), x[2], y + 2,
                                      12, 8);
            connect(e.check, &QCheckBox::clicked, this, [this, row, level] { OnCheckThreshold(row, level); });
        }
    }
    createOptions();
}

void RealTimeThresholdPage::OnInitDialog()
{
    const int vs = shownValueSet(valueSet);
    const QString unitText = thresholdUnitLabel(vs, settings_.PressureUnit);
    for (int row = 1; row <= kRecipeChannels; ++row)
        for (int level = 0; level < kThresholdLevels; ++level)
            unit(row, level)->setText(unitText);
    initLabels();
    forEachElement(
        [&](int row, int level) { edit(row, level)->setText(FormatThreshold(table.values[row][vs][level])); });
    forEachElement([&](int row, int level) {
        initElement(check(row, level), edit(row, level), rowOn[size_t(row)] != 0, table.enables[row][level] != 0);
    });
    initOptions();
}

void RealTimeThresholdPage::OnOK()
{
    const int vs = shownValueSet(valueSet);
    forEachElement([&](int row, int level) {
        if (check(row, level)->isChecked())
            table.values[row][vs][level] = readThresholdText(edit(row, level)->text());
    });
}

void RealTimeThresholdPage::OnCheckThreshold(int row, int level)
{
    table.enables[row][level] = followCheck(check(row, level), edit(row, level));
}

CPropertyPagePresErrSet1::CPropertyPagePresErrSet1(const ProgramSettings& settings)
    : RealTimeThresholdPage(364, QStringLiteral("Real Time (Idle)"), settings)
{
}

CPropertyPagePresErrSet2::CPropertyPagePresErrSet2(const ProgramSettings& settings)
    : RealTimeThresholdPage(363, QStringLiteral("Real Time (Process)"), settings)
{
}

} // namespace ztx
