#include "recipes/gui/property_page_pres_err_set.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "recipes/threshold_rules.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

constexpr int kRatio1 = kRecipeChannels + 1;
constexpr int kRatio2 = kRecipeChannels + 2;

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
constexpr int kFirstLabelIds[5] = {1046, 1049, 1053, 1057, 1061};

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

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
    if (row == kRatio1)
        return 1142;
    if (row == kRatio2)
        return 1146;
    return row <= 5 ? kFirstLabelIds[row - 1] : 1089 + 4 * (row - 6);
}

int RealTimeThresholdPage::rowTop(int row)
{
    if (row == kRatio1)
        return 324;
    if (row == kRatio2)
        return 337;
    return 48 + 12 * (row - 1);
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
    : PropertyPage(caption), settings_(settings), templateId_(templateId)
{
    setFont(dialogFont());
    setFixedSize(dlu(466, 413));
}

void RealTimeThresholdPage::CreateControls()
{
    static const char* const heads[kThresholdLevels] = {"Error(Low)", "Warning(Low)", "Warning(Hi)", "Error(Hi)"};
    for (int level = 0; level < kThresholdLevels; ++level)
        placeControl(new QLabel(QString::fromLatin1(heads[level])), this, idName(1849 + level),
                     kColumnX[level][0], 18, 60, 8);
    placeControl(new QLabel(QStringLiteral("Partial Pressure Alarm Setting")), this, idName(1853), 12, 30, 140, 8);
    placeControl(new QLabel(QStringLiteral("Partial Pressure Ratio Alarm Setting")), this, idName(2052), 12, 306,
                 160, 8);
    for (int row = 1; row <= kRatio2; ++row) {
        const bool ratio = row > kRecipeChannels;
        const int y = rowTop(row);
        labels_[size_t(row)] = placeControl(
            new QLabel(ratio ? (row == kRatio1 ? QStringLiteral("Ratio1") : QStringLiteral("Ratio2"))
                             : QStringLiteral("Ch11")),
            this, idName(labelId(row)), 24, y + 2, ratio ? 24 : 36, 8);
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
    keepOutput_ = placeControl(new QCheckBox(QStringLiteral("Keep output")), this, idName(1251), 12, 366, 78, 10);
    placeControl(new QLabel(QStringLiteral("Judgment counts")), this, idName(2054), 108, 367, 62, 8);
    judgment_ = placeControl(new QLineEdit, this, idName(1307), 174, 366, 30, 12);
}

void RealTimeThresholdPage::OnInitDialog()
{
    const int vs = shownValueSet(valueSet);
    const QString unitText = thresholdUnitLabel(vs, settings_.PressureUnit);
    for (int row = 1; row <= kRecipeChannels; ++row) {
        for (int level = 0; level < kThresholdLevels; ++level)
            unit(row, level)->setText(unitText);
        labels_[size_t(row)]->setText(QStringLiteral(" Ch%1 %2").arg(row).arg(mass[size_t(row)], 3));
        labels_[size_t(row)]->setEnabled(rowOn[size_t(row)] != 0);
    }
    forEachElement([&](int row, int level) { edit(row, level)->setText(FormatThreshold(table.values[row][vs][level])); });
    if (readOnly) {
        judgment_->setReadOnly(true);
        keepOutput_->setEnabled(false);
    }
    forEachElement([&](int row, int level) {
        const bool on = rowOn[size_t(row)] != 0;
        const bool enabled = table.enables[row][level] != 0;
        QCheckBox* c = check(row, level);
        QLineEdit* e = edit(row, level);
        e->setEnabled(enabled && on);
        if (readOnly) {
            e->setReadOnly(true);
            c->setEnabled(false);
        } else {
            c->setEnabled(on);
        }
        c->setChecked(enabled);
    });
    keepOutput_->setChecked(keepOutput != 0);
    judgment_->setText(QString::number(judgmentCount));
}

bool RealTimeThresholdPage::OnKillActive()
{
    if (!exchangeIntegerEdit(judgment_, 1, 100, judgmentCount))
        return false;
    keepOutput = keepOutput_->isChecked() ? 1 : 0;
    return true;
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
    const bool ticked = check(row, level)->isChecked();
    table.enables[row][level] = ticked ? 1 : 0;
    edit(row, level)->setEnabled(ticked);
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
