// The recipe editor's condition controls: units and references, ratios,
// channel rows and the background channel, ionization voltage and its
// scale, run kinds, degas, calibration method, the alarm groups, and the
// closing buttons.
#include "recipes/gui/dlg_rcp_edit.h"

#include "platform/codepage.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"
#include "platform/value_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

using namespace ztx;

namespace ztx {

std::vector<ScaleLabel> ionizationScaleLabels(int minVoltage, int maxVoltage)
{
    if ((minVoltage == 20 && maxVoltage == 70) || minVoltage == maxVoltage) {
        std::vector<ScaleLabel> six;
        for (int v = 20; v <= 70; v += 10)
            six.push_back({QString::number(v), v});
        return six;
    }
    return {{QString::number(minVoltage), minVoltage}, {QString::number(maxVoltage), maxVoltage}};
}

} // namespace ztx

void CDlgRcpEdit::connectHandlers()
{
    connect(radio(1026), &QRadioButton::clicked, this, [this] { OnModeScan(); });
    connect(radio(1027), &QRadioButton::clicked, this, [this] { OnModeTrend(); });
    connect(radio(1028), &QRadioButton::clicked, this, [this] { OnModeAnalog(); });
    connect(radio(1065), &QRadioButton::clicked, this, [this] { OnModeCalibration(); });
    connect(radio(1066), &QRadioButton::clicked, this, [this] { OnModeDegas(); });
    connect(radio(1046), &QRadioButton::clicked, this, [this] { OnModeHeLeak(); });
    connect(combo(1174), qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeSensorType(); });
    connect(radio(1044), &QRadioButton::clicked, this, [this] { OnUnitA(); });
    connect(radio(1043), &QRadioButton::clicked, this, [this] { OnUnitPa(); });
    connect(radio(1049), &QRadioButton::clicked, this, [this] { OnUnitPpm(); });
    connect(radio(1053), &QRadioButton::clicked, this, [this] { OnTrendUnitA(); });
    connect(radio(1057), &QRadioButton::clicked, this, [this] { OnTrendUnitPa(); });
    connect(radio(1076), &QRadioButton::clicked, this, [this] { OnTrendUnitPpm(); });
    const int refs[2][5] = {{1169, 1170, 1171, 1172, 1234}, {1198, 1210, 1227, 1228, 1235}};
    for (int set = 0; set < 2; ++set)
        for (int r = 0; r < 5; ++r)
            connect(radio(refs[set][r]), &QRadioButton::clicked, this, [this, set, r] { OnReference(set + 1, r); });
    connect(check(1149), &QCheckBox::clicked, this, [this] { FillRatioCombos(); });
    for (int id : {1150, 1151, 1600, 1601})
        connect(check(id), &QCheckBox::clicked, this, [this] { UpdateRatioControls(); });
    for (int list = 1595; list <= 1598; ++list)
        connect(combo(list), qOverload<int>(&QComboBox::activated), this, [this, list] { OnRatioSelected(list); });
    for (int ch = 1; ch <= kRecipeChannels; ++ch) {
        connect(check(channelCheckId(ch)), &QCheckBox::clicked, this, [this, ch] { OnChannelCheck(ch); });
        connect(edit(channelEditId(ch)), &QLineEdit::textChanged, this, [this] {
            if (!filling_)
                FillRatioCombos();
        });
    }
    connect(check(2547), &QCheckBox::clicked, this, [this] { FillRatioCombos(); });
    connect(edit(1025), &QLineEdit::editingFinished, this, [this] { OnNameKillFocus(); });
    connect(edit(1033), &QLineEdit::editingFinished, this, [this] { OnIonVoltageKillFocus(); });
    connect(combo(1031), qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeSweepSpeed(); });
    connect(slider_, &QSlider::valueChanged, this, [this] {
        if (!filling_)
            OnSliderMoved();
    });
    for (const auto& [id, w] : controls_)
        if (auto* s = qobject_cast<SpinButton*>(w))
            connect(s, &SpinButton::scrolled, this, [this, id = id] { OnSpinScrolled(id); });
    connect(check(1201), &QCheckBox::clicked, this, [this] { OnAutoCheck(true); });
    connect(check(1204), &QCheckBox::clicked, this, [this] { OnAutoCheck(false); });
    for (int id : {1441, 1442, 1443})
        connect(radio(id), &QRadioButton::clicked, this, [this] { OnRunKind(true); });
    for (int id : {1444, 1445, 1446})
        connect(radio(id), &QRadioButton::clicked, this, [this] { OnRunKind(false); });
    for (int id : {1183, 1184, 1236, 1237})
        connect(radio(id), &QRadioButton::clicked, this, [this] { OnDegasMode(); });
    connect(radio(1762), &QRadioButton::clicked, this, [this] { OnCalibByRefGas(); });
    connect(radio(1765), &QRadioButton::clicked, this, [this] { OnCalibBySemGain(); });
    for (int id : {1249, 1252, 1255})
        connect(check(id), &QCheckBox::clicked, this, [this, id] { OnActiveCheck(id); });
    connect(button(1250), &QPushButton::clicked, this, [this] { OnPressureWarningSetting(); });
    connect(button(1253), &QPushButton::clicked, this, [this] { OnGasAlarmSetting(); });
    connect(button(1256), &QPushButton::clicked, this, [this] { OnCalcSetting(); });
    connect(button(1), &QPushButton::clicked, this, [this] { OnOK(); });
    connect(button(ID_APPLY), &QPushButton::clicked, this, [this] { OnApply(); });
    connect(button(2), &QPushButton::clicked, this, [this] { OnCancel(); });
}

// --- units and references ---------------------------------------------------

void CDlgRcpEdit::lockReferenceInput(int unit, int reference)
{
    if (unit != 1)
        return;
    const int input = reference == 1 ? 1149 : reference == 2 ? 1150 : reference == 3 ? 1151 : 0;
    if (input) {
        check(input)->setChecked(true);
        check(input)->setEnabled(false);
    }
}

// A or ppm: no reference applies, every input may be switched.
void CDlgRcpEdit::unitWithoutReference(bool trend, int unit)
{
    if (!readOnly()) {
        if (trend) {
            values.unit2 = unit;
            enableIds({1198, 1210, 1227, 1228, 1235}, false);
            check(1149)->setEnabled(true);
            check(1150)->setEnabled(!check(1600)->isChecked());
            check(1151)->setEnabled(!check(1601)->isChecked());
        } else {
            values.unit1 = unit;
            enableIds({1169, 1170, 1171, 1172, 1234}, false);
            enableIds({1149, 1150, 1151}, true);
        }
    }
    if (trend) {
        ApplyBackgroundChannel();
        UpdateRatioControls();
    }
}

void CDlgRcpEdit::OnUnitA() { unitWithoutReference(false, 0); }
void CDlgRcpEdit::OnUnitPpm() { unitWithoutReference(false, 2); }
void CDlgRcpEdit::OnTrendUnitA() { unitWithoutReference(true, 0); }
void CDlgRcpEdit::OnTrendUnitPpm() { unitWithoutReference(true, 2); }

void CDlgRcpEdit::OnUnitPa()
{
    if (readOnly())
        return;
    RecipeEditorValues& v = values;
    v.unit1 = 1;
    enableIds({1169, 1171, 1172, 1234}, true);
    radio(1170)->setEnabled(hasTotalPressure());
    lockReferenceInput(1, v.reference1);
    if (v.modeIndex == kModeHeLeak) {
        radio(1234)->setEnabled(false);
        if (v.reference1 == 4) {
            v.reference1 = 0;
            UpdateData(false);
        }
    }
}

void CDlgRcpEdit::OnTrendUnitPa()
{
    if (!readOnly()) {
        values.unit2 = 1;
        enableIds({1198, 1227, 1228, 1235}, true);
        radio(1210)->setEnabled(hasTotalPressure());
        lockReferenceInput(1, values.reference2);
    }
    ApplyBackgroundChannel();
    UpdateRatioControls();
}

void CDlgRcpEdit::OnReference(int set, int reference)
{
    if (readOnly())
        return;
    (set == 1 ? values.reference1 : values.reference2) = reference;
    const bool tp = hasTotalPressure();
    QCheckBox* inputs3[3] = {check(1149), check(1150), check(1151)};
    for (int k = 0; k < 3; ++k) {
        if (reference == k + 1) {
            inputs3[k]->setChecked(true);
            inputs3[k]->setEnabled(false);
        } else if (k == 0) {
            if (tp)
                inputs3[k]->setEnabled(true);
        } else {
            inputs3[k]->setEnabled(true);
        }
    }
    if (set == 2)
        UpdateRatioControls();
}

// --- ratios -----------------------------------------------------------------

void CDlgRcpEdit::UpdateRatioControls()
{
    RecipeEditorValues& v = values;
    const bool analog[2] = {check(1150)->isChecked(), check(1151)->isChecked()};
    const int ratioIds[2] = {1600, 1601};
    const int lists[2][2] = {{1595, 1596}, {1597, 1598}};
    const int analogIds[2] = {1150, 1151};
    const int refRadios[2] = {1227, 1228};
    for (int k = 0; k < 2; ++k) {
        QCheckBox* ratio = check(ratioIds[k]);
        if (analog[k]) {
            ratio->setChecked(false);
            ratio->setEnabled(false);
            enableIds({lists[k][0], lists[k][1]}, false);
        } else if (!readOnly()) {
            ratio->setEnabled(true);
        }
    }
    if (v.modeIndex != kModeTrend)
        return;
    for (int k = 0; k < 2; ++k) {
        const bool on = check(ratioIds[k])->isChecked();
        if (on) {
            check(analogIds[k])->setEnabled(false);
            radio(refRadios[k])->setEnabled(false);
            if (!readOnly())
                enableIds({lists[k][0], lists[k][1]}, true);
        } else if (!readOnly()) {
            check(analogIds[k])->setEnabled(!(v.unit2 == 1 && v.reference2 == k + 2));
            radio(refRadios[k])->setEnabled(v.unit2 == 1);
            enableIds({lists[k][0], lists[k][1]}, false);
        }
    }
}

void CDlgRcpEdit::OnRatioSelected(int list)
{
    const QString text = combo(list)->currentText();
    if (text.isEmpty())
        return;
    values.ratioMasses[size_t(list - 1595)] = text == QLatin1String("TP") ? 1000 : text.toInt();
}

void CDlgRcpEdit::FillRatioCombos()
{
    if (!combo(1595) || filling_)
        return;
    RecipeEditorValues& v = values;
    QString remembered[4];
    for (int k = 0; k < 4; ++k) {
        remembered[k] = combo(1595 + k)->currentText();
        combo(1595 + k)->clear();
    }
    v.skipChannelCheck = true;
    UpdateData(true);
    if (v.sort == 1)
        v.skipChannelCheck = false;
    QStringList items;
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        if (v.channelOn[size_t(ch - 1)] == 1)
            items << QString::number(v.channelMass[size_t(ch - 1)]);
    if (check(1149)->isChecked())
        items << QStringLiteral("TP");
    std::sort(items.begin(), items.end());
    for (int k = 0; k < 4; ++k) {
        QComboBox* c = combo(1595 + k);
        c->addItems(items);
        c->setCurrentIndex(c->findText(remembered[k]));
    }
}

// --- channels and the background channel ------------------------------------

void CDlgRcpEdit::OnChannelCheck(int ch)
{
    const bool on = check(channelCheckId(ch))->isChecked();
    enableIds({channelEditId(ch), channelSpinId(ch)}, on);
    FillRatioCombos();
}

void CDlgRcpEdit::reserveCh20(bool reserve)
{
    const int c = channelCheckId(20), e = channelEditId(20), s = channelSpinId(20);
    if (reserve) {
        filling_ = true;
        edit(e)->setText(QString::number(inputs.backgroundMassNo));
        filling_ = false;
        check(c)->setChecked(true);
        enableIds({c, e, s}, false);
        values.ch20Reserved = true;
    } else {
        values.ch20Reserved = false;
        if (check(c)->isChecked() && !readOnly())
            enableIds({c, e, s}, true);
    }
}

void CDlgRcpEdit::ApplyBackgroundChannel()
{
    if (inputs.backgroundMassNo == 0)
        return;
    if (context.haveDocument && context.documentFromFile) {
        reserveCh20(context.documentBackgroundFlag != 0);
        return;
    }
    const bool baseline = (inputs.familyCode == 1 && inputs.baselinePdw != 0)
                          || (inputs.familyCode > 1 && inputs.baselineOther != 0);
    reserveCh20(baseline && values.modeIndex == kModeTrend && values.unit2 == 1);
}

// --- ionization voltage and the other controls ------------------------------

void CDlgRcpEdit::OnNameKillFocus()
{
    QString text = edit(1025)->text();
    text = text.section(QLatin1Char('\n'), 0, 0).left(512);
    values.name = toCp932(text);
}

void CDlgRcpEdit::OnIonVoltageKillFocus()
{
    if (!UpdateData(true))
        return;
    RecipeEditorValues& v = values;
    if (const SensorTypeRecord* row = typeRow(); row && row->minIonizationVoltage != row->maxIonizationVoltage) {
        if (v.ionizationVoltage > row->maxIonizationVoltage)
            v.ionizationVoltage = row->maxIonizationVoltage;
        else if (v.ionizationVoltage < row->minIonizationVoltage)
            v.ionizationVoltage = row->minIonizationVoltage;
    }
    filling_ = true;
    slider_->setValue(v.ionizationVoltage);
    filling_ = false;
    UpdateData(false);
}

void CDlgRcpEdit::OnSelchangeSweepSpeed()
{
    const int index = combo(1031)->currentIndex();
    if (index >= 0)
        values.speedIndex = index;
}

void CDlgRcpEdit::OnSliderMoved() { spin(1034)->setPosition(slider_->value()); }

void CDlgRcpEdit::OnSpinScrolled(int id)
{
    auto hold = [this](int first, int last, bool movedFirst) {
        SpinButton* a = spin(first);
        SpinButton* b = spin(last);
        if (a->position() >= b->position()) {
            if (movedFirst)
                a->setPosition(b->position());
            else
                b->setPosition(a->position());
        }
    };
    switch (id) {
    case 1034:
        filling_ = true;
        slider_->setValue(spin(1034)->position());
        filling_ = false;
        break;
    case 1037: hold(1037, 1040, true); break;
    case 1040: hold(1037, 1040, false); break;
    case 1069: hold(1069, 1072, true); break;
    case 1072: hold(1069, 1072, false); break;
    default: break;
    }
}

void CDlgRcpEdit::OnAutoCheck(bool scan)
{
    if (scan)
        edit(1203)->setEnabled(!check(1201)->isChecked());
    else
        edit(1205)->setEnabled(!check(1204)->isChecked());
}

void CDlgRcpEdit::OnRunKind(bool scan)
{
    const int kind = std::max(0, radioValue(scan ? 1441 : 1444));
    (scan ? values.scanRunKind : values.trendRunKind) = kind;
    if (scan)
        enableIds({1206, 1213, 1207, 1215}, kind != 0);
    else
        enableIds({1211, 1214, 1212, 1216}, kind != 0);
}

void CDlgRcpEdit::OnDegasMode() { edit(1093)->setEnabled(radio(1236)->isChecked()); }

void CDlgRcpEdit::OnCalibByRefGas()
{
    setRadioValue(1762, 0);
    for (int id : {1181, 1179, 1180})
        setReadOnlyEdit(id, false);
    spin(1176)->setEnabled(!readOnly());
    setReadOnlyEdit(1230, true);
    setReadOnlyEdit(1233, true);
    spin(1231)->setEnabled(false);
    values.calibrationMethod = 0;
}

void CDlgRcpEdit::OnCalibBySemGain()
{
    setRadioValue(1762, 1);
    for (int id : {1181, 1179, 1180})
        setReadOnlyEdit(id, true);
    spin(1176)->setEnabled(false);
    setReadOnlyEdit(1230, false);
    setReadOnlyEdit(1233, false);
    spin(1231)->setEnabled(!readOnly());
    values.calibrationMethod = 1;
}

void CDlgRcpEdit::OnActiveCheck(int checkId)
{
    button(checkId + 1)->setEnabled(check(checkId)->isChecked());
}

// --- painting ---------------------------------------------------------------

void CDlgRcpEdit::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (values.modeIndex == kModeDegas || !slider_->isVisible())
        return;
    const SensorTypeRecord* row = typeRow();
    const int minV = row ? row->minIonizationVoltage : 0;
    const int maxV = row ? row->maxIonizationVoltage : 0;
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    // Labels under the slider at the places of their values.
    const QRect s = slider_->geometry();
    const int lo = slider_->minimum(), hi = slider_->maximum();
    const int handle = 10; // half the handle's travel margin
    for (const ScaleLabel& l : ionizationScaleLabels(minV, maxV)) {
        const double t = hi > lo ? double(l.value - lo) / double(hi - lo) : 0.0;
        const int x = s.left() + handle / 2 + int(t * (s.width() - handle));
        p.drawText(QRect(x - 12, s.bottom() + 1, 24, 14), Qt::AlignCenter, l.text);
    }
}

// --- closing ----------------------------------------------------------------

void CDlgRcpEdit::OnOK()
{
    if (!UpdateData(true))
        return;
    if (!calcVariablesInScanRange(values)) {
        ztx::MessageBox(QString::fromLatin1(kCalcDefineAbnormal), MB_OK);
        return;
    }
    values.calibrationPressure = float(textToDouble(values.calibrationPressureText));
    values.calibrationCurrent = float(textToDouble(values.calibrationCurrentText));
    done(inputs.accessKind == 2 || inputs.accessKind == 3 ? kResultApply : kResultSave);
}

void CDlgRcpEdit::OnApply()
{
    if (!UpdateData(true))
        return;
    values.calibrationPressure = float(textToDouble(values.calibrationPressureText));
    values.calibrationCurrent = float(textToDouble(values.calibrationCurrentText));
    done(kResultApply);
}

void CDlgRcpEdit::OnCancel() { done(kResultCancel); }
void CDlgRcpEdit::reject() { OnCancel(); }

void CDlgRcpEdit::OnPressureWarningSetting()
{
    if (subDialogs)
        subDialogs->pressureWarningSetting(*this, values);
}

void CDlgRcpEdit::OnGasAlarmSetting()
{
    if (subDialogs)
        subDialogs->gasAlarmSetting(*this, values);
}

void CDlgRcpEdit::OnCalcSetting()
{
    if (subDialogs)
        subDialogs->calcSetting(*this, values);
}
