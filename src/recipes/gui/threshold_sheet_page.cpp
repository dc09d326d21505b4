#include "recipes/gui/threshold_sheet_page.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace ztx {

namespace {

constexpr int kFirstLabelIds[5] = {1046, 1049, 1053, 1057, 1061};

} // namespace

ThresholdSheetPage::ThresholdSheetPage(int templateId, const QString& caption)
    : PropertyPage(caption), templateId_(templateId)
{
    setFont(dialogFont());
    setFixedSize(dlu(466, 413));
}

QString ThresholdSheetPage::idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

int ThresholdSheetPage::rowTop(int row)
{
    if (row == kRatio1)
        return 324;
    if (row == kRatio2)
        return 337;
    return 48 + 12 * (row - 1);
}

int ThresholdSheetPage::channelLabelId(int row)
{
    return row <= 5 ? kFirstLabelIds[row - 1] : 1089 + 4 * (row - 6);
}

void ThresholdSheetPage::createFrame(int ratio1LabelId, int ratio2LabelId)
{
    placeControl(new QLabel(QStringLiteral("Partial Pressure Alarm Setting")), this, idName(1853), 12, 30, 140, 8);
    placeControl(new QLabel(QStringLiteral("Partial Pressure Ratio Alarm Setting")), this, idName(2052), 12, 306,
                 160, 8);
    for (int row = 1; row <= kRecipeChannels; ++row)
        labels_[size_t(row)] =
            placeControl(new QLabel(QStringLiteral("Ch11")), this, idName(channelLabelId(row)), 24, rowTop(row) + 2,
                         36, 8);
    labels_[kRatio1] =
        placeControl(new QLabel(QStringLiteral("Ratio1")), this, idName(ratio1LabelId), 24, rowTop(kRatio1) + 2, 24, 8);
    labels_[kRatio2] =
        placeControl(new QLabel(QStringLiteral("Ratio2")), this, idName(ratio2LabelId), 24, rowTop(kRatio2) + 2, 24, 8);
}

void ThresholdSheetPage::createOptions()
{
    keepOutput_ = placeControl(new QCheckBox(QStringLiteral("Keep output")), this, idName(1251), 12, 366, 78, 10);
    placeControl(new QLabel(QStringLiteral("Judgment counts")), this, idName(2054), 108, 367, 62, 8);
    judgment_ = placeControl(new QLineEdit, this, idName(1307), 174, 366, 30, 12);
}

void ThresholdSheetPage::initLabels()
{
    for (int row = 1; row <= kRecipeChannels; ++row) {
        labels_[size_t(row)]->setText(QStringLiteral(" Ch%1 %2").arg(row).arg(mass[size_t(row)], 3));
        labels_[size_t(row)]->setEnabled(rowOn[size_t(row)] != 0);
    }
}

void ThresholdSheetPage::initOptions()
{
    if (readOnly) {
        judgment_->setReadOnly(true);
        keepOutput_->setEnabled(false);
    }
    keepOutput_->setChecked(keepOutput != 0);
    judgment_->setText(QString::number(judgmentCount));
}

void ThresholdSheetPage::initElement(QCheckBox* check, QLineEdit* edit, bool rowIsOn, bool enabled) const
{
    edit->setEnabled(enabled && rowIsOn);
    if (readOnly) {
        // Still enabled where it is judged, so the value can be read.
        edit->setReadOnly(true);
        check->setEnabled(false);
    } else {
        check->setEnabled(rowIsOn);
    }
    check->setChecked(enabled);
}

qint32 ThresholdSheetPage::followCheck(QCheckBox* check, QLineEdit* edit)
{
    const bool ticked = check->isChecked();
    edit->setEnabled(ticked);
    return ticked ? 1 : 0;
}

bool ThresholdSheetPage::OnKillActive()
{
    if (!exchangeIntegerEdit(judgment_, 1, 100, judgmentCount))
        return false;
    keepOutput = keepOutput_->isChecked() ? 1 : 0;
    return true;
}

} // namespace ztx
