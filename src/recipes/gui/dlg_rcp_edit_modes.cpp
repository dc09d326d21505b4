// Opening the recipe editor, applying the sensor type, and the six modes
// with the groups each shows and the kept channel sets of Trend and He leak.
#include "recipes/gui/dlg_rcp_edit.h"

#include "platform/codepage.h"
#include "platform/gui/spin_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>

using namespace ztx;

namespace {

// The default threshold row of the kept He leak set.
ThresholdRow heLeakDefaultRow()
{
    ThresholdRow r;
    const float rows[3][4] = {{1e-14f, 2e-14f, 1e-9f, 2e-9f}, {1e-8f, 2e-8f, 0.001f, 0.002f}, {1, 2, 100, 200}};
    for (int s = 0; s < kValueSets; ++s)
        for (int l = 0; l < kThresholdLevels; ++l)
            r.values[s][l] = rows[s][l];
    return r;
}

} // namespace

const SensorTypeRecord* CDlgRcpEdit::typeRow() const
{
    return context.sensorTypes ? context.sensorTypes->row(inputs.sensorTypeIndex) : nullptr;
}

EditorTypeLimits CDlgRcpEdit::typeLimits() const
{
    EditorTypeLimits t;
    t.minMass = values.typeMinMass;
    t.maxMass = values.typeMaxMass;
    if (const SensorTypeRecord* row = typeRow()) {
        t.minVoltage = row->minIonizationVoltage;
        t.maxVoltage = row->maxIonizationVoltage;
    }
    return t;
}

bool CDlgRcpEdit::hasTotalPressure() const
{
    const SensorTypeRecord* row = typeRow();
    return row && row->totalPressureAvailable;
}

bool CDlgRcpEdit::semGainShown() const
{
    const int i = inputs.sensorTypeIndex;
    return typeRow() && (i == 1 || i == 3 || i == 5 || i == 6 || i == 7 || i == 9);
}

int CDlgRcpEdit::DoModal()
{
    OnInitDialog();
    return exec();
}

void CDlgRcpEdit::OnInitDialog()
{
    if (initialised_)
        return;
    initialised_ = true;
    RecipeEditorValues& v = values;
    // Stored values of fields another mode hides are held inside their
    // limits, so that no invisible field refuses Save.
    v.maxPower = std::clamp(v.maxPower, 1, 100);
    v.degasHours = std::clamp(v.degasHours, 0, 99);
    v.degasMinutes = std::clamp(v.degasMinutes, 0, 59);
    v.numberOfSend = std::clamp(v.numberOfSend, 6, 60);
    v.scanEndHours = std::clamp(v.scanEndHours, 0, 99);
    v.trendEndHours = std::clamp(v.trendEndHours, 0, 99);
    v.scanEndMinutes = std::clamp(v.scanEndMinutes, 0, 59);
    v.trendEndMinutes = std::clamp(v.trendEndMinutes, 0, 59);

    if (v.modeIndex == kModeAnalog && v.dataSave == 1)
        v.dataSave = 0;
    v.skipChannelCheck = v.sort != 1;
    auto* types = combo(1174);
    if (inputs.fixedSensorType) {
        types->hide();
        const SensorTypeRecord* row = typeRow();
        v.sensorTypeText = row ? row->nameText() : QByteArray();
    } else {
        control(1173)->hide();
        types->clear();
        if (context.sensorTypes)
            for (int i = 0; i < context.sensorTypes->count; ++i)
                types->addItem(fromCp932(context.sensorTypes->rows[size_t(i)].nameText()));
        types->setCurrentIndex(typeRow() ? inputs.sensorTypeIndex : -1);
    }
    UpdateData(false);
    keepTrendSet();
    v.openingPhase = true;
    if (v.modeIndex != kModeTrend)
        showIds({1599, 1600, 1601, 1595, 1596, 1597, 1598}, false);
    UpdateRatioControls();

    // The ratio lists from the kept Trend set.
    for (int list : {1595, 1596, 1597, 1598}) {
        QComboBox* c = combo(list);
        c->clear();
        QStringList items;
        for (int ch = 0; ch < kRecipeChannels; ++ch)
            if (v.keptTrend.on[size_t(ch)])
                items << QString::number(v.keptTrend.mass[size_t(ch)]);
        if (v.acquireTotalPressure == 1)
            items << QStringLiteral("TP");
        std::sort(items.begin(), items.end());
        c->addItems(items);
        const int mass = v.ratioMasses[size_t(list - 1595)];
        c->setCurrentIndex(c->findText(mass == 1000 ? QStringLiteral("TP") : QString::number(mass)));
    }

    // The kept He leak set starts from its defaults.
    const SensorTypeRecord* row = typeRow();
    const int maxMass = row ? row->maximumMass : 0;
    v.keptHeLeak.mass.fill(maxMass);
    v.keptHeLeak.on.fill(0);
    v.keptHeLeak.mass[0] = 4;
    v.keptHeLeak.on[0] = 1;
    v.keptHeLeak.pressureWarningActive = v.pressureWarningActive;
    v.keptHeLeakRows.fill(heLeakDefaultRow());
    v.keptHeLeakRows[0] = thresholdRow(v.channelThresholds, 1);

    const int unit = context.haveDocument ? context.documentPressureUnit : context.pressureUnit;
    const QString unitText = unit == 0 ? QStringLiteral("Pa") : unit == 1 ? QStringLiteral("Torr") : QStringLiteral("mbar");
    radio(1043)->setText(QStringLiteral("[&%1]").arg(unitText));
    radio(1057)->setText(QStringLiteral("[&%1]").arg(unitText));
    qobject_cast<QLabel*>(control(1196))->setText(unitText);

    spin(1213)->setRange(0, 99);
    spin(1214)->setRange(0, 99);
    spin(1215)->setRange(0, 59);
    spin(1216)->setRange(0, 59);
    spin(1186)->setRange(1, 100);
    spin(1187)->setRange(0, 99);
    spin(1188)->setRange(0, 59);
    spin(1097)->setRange(6, 60);
    edit(1203)->setEnabled(!v.scanAuto);
    edit(1205)->setEnabled(!v.trendAuto);
    v.calibrationPressureText = calibrationValueText(v.calibrationPressure);
    v.calibrationCurrentText = calibrationValueText(v.calibrationCurrent);
    edit(1180)->setText(fromCp932(v.calibrationPressureText));
    edit(1179)->setText(fromCp932(v.calibrationCurrentText));
    enableIds({1206, 1213, 1207, 1215}, v.scanRunKind != 0);
    enableIds({1211, 1214, 1212, 1216}, v.trendRunKind != 0);

    ApplySensorType();
    v.openingPhase = false;

    const bool trend = v.modeIndex == kModeTrend;
    lockReferenceInput(trend ? v.unit2 : v.unit1, trend ? v.reference2 : v.reference1);
    setWindowTitle(inputs.caption);
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        if (!v.channelOn[size_t(ch - 1)])
            edit(channelEditId(ch))->setEnabled(false);
    button(1250)->setEnabled(v.pressureWarningActive != 0);
    if (v.calibrationMethod == 1)
        OnCalibBySemGain();
    else
        OnCalibByRefGas();
    if (readOnly())
        applyReadOnly();
    applyButtonCaptions();
    combo(1031)->setCurrentIndex(std::clamp(v.speedIndex, 0, 5));
    showUnitGroups();
    button(1253)->setEnabled(v.gasAlarmActive != 0);
    button(1256)->setEnabled(v.calcActive != 0);
    if (!context.plcFlag && !context.ccLinkFlag)
        showIds({1234, 1235}, false);
    if (context.gasAlarmDisable)
        showGasAlarmGroup(false);
    if (context.calcAlarmDisable)
        showCalcGroup(false);
    edit(1093)->setEnabled(v.degasMode == 2 && !readOnly());
    if (!context.inspectionFlag) {
        QWidget* box = control(1182);
        box->resize(box->width(), box->height() - 30);
    }
}

void CDlgRcpEdit::ApplySensorType()
{
    RecipeEditorValues& v = values;
    const SensorTypeRecord* row = typeRow();
    const bool trend = v.modeIndex == kModeTrend;
    if (hasTotalPressure()) {
        check(1149)->setEnabled(true);
    } else {
        check(1149)->setChecked(false);
        v.acquireTotalPressure = 0;
        int& reference = trend ? v.reference2 : v.reference1;
        if (reference == 1) {
            reference = 0;
            setRadioValue(trend ? 1198 : 1169, 0);
        }
    }
    const bool calibration = row && row->calibrationAllowed;
    radio(1065)->setEnabled(calibration);
    if (!calibration && v.modeIndex == kModeCalibration) {
        v.modeIndex = kModeScan;
        setRadioValue(1026, kModeScan);
    }
    const bool degas = row && row->degasAllowed;
    radio(1066)->setEnabled(degas);
    if (!degas && v.modeIndex == kModeDegas) {
        v.modeIndex = kModeScan;
        setRadioValue(1026, kModeScan);
    }

    const int minV = row ? row->minIonizationVoltage : 0;
    const int maxV = row ? row->maxIonizationVoltage : 0;
    // A row without an ionization range keeps the recipe's voltage, fixed.
    const bool fixed = minV == maxV;
    if (fixed) {
        if (minV != 0 || maxV != 0)
            v.ionizationVoltage = minV;
        slider_->setRange(20, 70);
        spin(1034)->setRange(20, 70);
        slider_->setValue(v.ionizationVoltage);
        spin(1034)->setPosition(v.ionizationVoltage);
        UpdateData(false);
        slider_->setEnabled(false);
        spin(1034)->setEnabled(false);
        edit(1033)->setReadOnly(true);
    } else {
        const bool kdwEmission = inputs.familyCode == 3 && context.haveDocument && context.documentEmission != 0;
        slider_->setRange(minV, maxV);
        spin(1034)->setRange(minV, maxV);
        if (kdwEmission) {
            slider_->setEnabled(false);
            spin(1034)->setEnabled(false);
            edit(1033)->setReadOnly(true);
            edit(1033)->setEnabled(false);
            v.ionizationVoltage = maxV;
        } else {
            slider_->setEnabled(true);
            spin(1034)->setEnabled(true);
            edit(1033)->setEnabled(true);
            edit(1033)->setReadOnly(false);
            v.ionizationVoltage = std::clamp(v.ionizationVoltage, minV, maxV);
        }
        slider_->setValue(v.ionizationVoltage);
        spin(1034)->setPosition(v.ionizationVoltage);
        UpdateData(false);
    }
    slider_->setTickInterval(10);
    runUnitHandler(trend);

    v.typeMinMass = row ? row->lowestMass : 0;
    v.typeMaxMass = row ? row->maximumMass : 0;
    for (int id : {1037, 1040, 1176, 1231})
        spin(id)->setRange(v.typeMinMass, v.typeMaxMass);
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        spin(channelSpinId(ch))->setRange(v.typeMinMass, v.typeMaxMass);
    spin(1069)->setRange(1, v.typeMaxMass);
    spin(1072)->setRange(1, v.typeMaxMass);

    switch (v.modeIndex) {
    case kModeScan:
        UpdateData(true);
        if (v.scanLastMass > v.typeMaxMass) {
            v.scanLastMass = v.typeMaxMass;
            UpdateData(false);
        }
        OnModeScan();
        break;
    case kModeAnalog:
        UpdateData(true);
        if (v.analogLastMass > v.typeMaxMass) {
            v.analogLastMass = v.typeMaxMass;
            UpdateData(false);
        }
        OnModeAnalog();
        break;
    case kModeTrend: OnModeTrend(); break;
    case kModeCalibration: OnModeCalibration(); break;
    case kModeDegas: OnModeDegas(); break;
    case kModeHeLeak: OnModeHeLeak(); break;
    default: break;
    }
    update();
}

void CDlgRcpEdit::OnSelchangeSensorType()
{
    const int index = combo(1174)->currentIndex();
    if (index < 0)
        return;
    inputs.sensorTypeIndex = index;
    ApplySensorType();
}

void CDlgRcpEdit::runUnitHandler(bool trend)
{
    const int unit = trend ? values.unit2 : values.unit1;
    if (trend) {
        if (unit == 0)
            OnTrendUnitA();
        else if (unit == 1)
            OnTrendUnitPa();
        else
            OnTrendUnitPpm();
    } else {
        if (unit == 0)
            OnUnitA();
        else if (unit == 1)
            OnUnitPa();
        else
            OnUnitPpm();
    }
}

// --- groups -----------------------------------------------------------------

void CDlgRcpEdit::showScanGroup(bool on)
{
    showIds({1041, 1036, 1035, 1037, 1042, 1039, 1038, 1040, 1441, 1442, 1443, 1219, 1206, 1213, 1208, 1207, 1215, 1209,
          1220, 1201, 1203, 1221},
         on);
}

void CDlgRcpEdit::showChannelGroup(bool on)
{
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        showIds({channelCheckId(ch), channelEditId(ch), channelSpinId(ch)}, on);
    showIds({1444, 1445, 1446, 1200, 1211, 1214, 1218, 1212, 1216, 1217, 1199, 1204, 1205, 1202}, on);
    ApplyBackgroundChannel();
}

void CDlgRcpEdit::showAnalogRangeGroup(bool on) { showIds({1073, 1067, 1068, 1069, 1074, 1070, 1071, 1072}, on); }

void CDlgRcpEdit::showCalibrationGroup(bool on)
{
    showIds({1181, 1176, 1179, 1180, 1175, 1177, 1178, 1197, 1196, 1763, 1762}, on);
    const bool sem = on && semGainShown();
    showIds({1764, 1765, 1229, 1232, 1230, 1233, 1231}, sem);
    if (on && !semGainShown()) {
        setRadioValue(1762, 0);
        values.calibrationMethod = 0;
    }
}

void CDlgRcpEdit::showDegasGroup(bool on)
{
    showIds({1185, 1186, 1190, 1187, 1189, 1188, 1182, 1195, 1194, 1193, 1191, 1192, 1183, 1184}, on);
    showIds({1032, 1401, 1402, 1034, 1033}, !on);
    showIds({1238, 1093, 1097, 1236, 1237}, on && context.inspectionFlag);
}

void CDlgRcpEdit::showDataSaveGroup(bool on) { showIds({1225, 1222, 1223, 1224, 1226}, on); }

void CDlgRcpEdit::showTrendInputChecks(bool on)
{
    showIds({1150, 1151}, on);
    showIds({1149}, on && hasTotalPressure());
}

void CDlgRcpEdit::showLinearityGroup(bool on) { showIds({1557, 1061, 1075}, on); }
void CDlgRcpEdit::showPressureWarningGroup(bool on) { showIds({1248, 1249, 1250}, on); }
void CDlgRcpEdit::showGasAlarmGroup(bool on) { showIds({1251, 1252, 1253}, on && !context.gasAlarmDisable); }
void CDlgRcpEdit::showCalcGroup(bool on) { showIds({1254, 1255, 1256}, on && !context.calcAlarmDisable); }

void CDlgRcpEdit::showUnitGroups()
{
    const bool trend = values.modeIndex == kModeTrend;
    showIds({1558, 1044, 1043, 1049, 1559, 1169, 1170, 1171, 1172}, !trend);
    showIds({1560, 1053, 1057, 1076, 1561, 1198, 1210, 1227, 1228}, trend);
    const bool host = context.plcFlag || context.ccLinkFlag;
    showIds({1234}, !trend && host);
    showIds({1235}, trend && host);
}

void CDlgRcpEdit::showRatioGroup()
{
    const bool trend = values.modeIndex == kModeTrend;
    showIds({1599, 1600, 1601, 1595, 1596, 1597, 1598}, trend);
    if (trend) {
        if (check(1600)->isChecked())
            check(1150)->setEnabled(false);
        if (check(1601)->isChecked())
            check(1151)->setEnabled(false);
    }
}

// --- modes ------------------------------------------------------------------

void CDlgRcpEdit::applyMode(int mode)
{
    const bool linearity = inputs.familyCode == 1 && context.linearityFlag;
    showScanGroup(mode == kModeScan);
    showChannelGroup(mode == kModeTrend || mode == kModeHeLeak);
    showAnalogRangeGroup(mode == kModeAnalog);
    showCalibrationGroup(mode == kModeCalibration);
    showDegasGroup(mode == kModeDegas);
    showDataSaveGroup(mode == kModeScan || mode == kModeTrend || mode == kModeAnalog || mode == kModeHeLeak);
    showTrendInputChecks(mode == kModeScan || mode == kModeTrend || mode == kModeHeLeak);
    showLinearityGroup((mode == kModeScan || mode == kModeTrend) && linearity);
    showIds({2547}, mode == kModeTrend);
    showPressureWarningGroup(mode == kModeScan || mode == kModeTrend || mode == kModeHeLeak);
    showGasAlarmGroup(mode == kModeScan);
    showCalcGroup(mode == kModeScan);
    showUnitGroups();
    showRatioGroup();
}

void CDlgRcpEdit::OnModeScan()
{
    values.modeIndex = kModeScan;
    applyMode(kModeScan);
    enableIds({1224, 1223}, true);
    if (!readOnly()) {
        enableIds({1044, 1043, 1049}, true);
        if (values.unit1 < 0 || values.unit1 > 2) {
            values.unit1 = 0;
            setRadioValue(1044, 0);
        }
        runUnitHandler(false);
        combo(1031)->setEnabled(true);
    }
    update();
}

void CDlgRcpEdit::OnModeTrend()
{
    SaveModeState();
    values.modeIndex = kModeTrend;
    applyMode(kModeTrend);
    enableIds({1224, 1223}, true);
    if (!readOnly()) {
        enableIds({1053, 1057, 1076}, true);
        runUnitHandler(true);
        combo(1031)->setEnabled(true);
    }
    update();
}

void CDlgRcpEdit::OnModeAnalog()
{
    RecipeEditorValues& v = values;
    v.modeIndex = kModeAnalog;
    applyMode(kModeAnalog);
    enableIds({1169, 1170, 1171, 1172, 1234}, false);
    if (v.dataSave == 1 || v.dataSave == 2) {
        v.dataSave = 0;
        setRadioValue(1222, 0);
    }
    enableIds({1223, 1224}, false);
    if (!readOnly()) {
        v.unit1 = 0;
        setRadioValue(1044, 0);
        radio(1044)->setEnabled(true);
        enableIds({1043, 1049}, false);
        combo(1031)->setEnabled(true);
    }
    update();
}

void CDlgRcpEdit::OnModeCalibration()
{
    RecipeEditorValues& v = values;
    v.modeIndex = kModeCalibration;
    applyMode(kModeCalibration);
    v.unit1 = 0;
    setRadioValue(1044, 0);
    if (!readOnly()) {
        radio(1044)->setEnabled(true);
        enableIds({1043, 1049, 1169, 1170, 1171, 1172, 1234}, false);
        combo(1031)->setEnabled(true);
    }
    update();
}

void CDlgRcpEdit::OnModeDegas()
{
    values.modeIndex = kModeDegas;
    applyMode(kModeDegas);
    if (!readOnly())
        enableIds({1044, 1043, 1049, 1169, 1170, 1171, 1172, 1234, 1031}, false);
    update();
}

void CDlgRcpEdit::OnModeHeLeak()
{
    SaveModeState();
    RecipeEditorValues& v = values;
    v.modeIndex = kModeHeLeak;
    applyMode(kModeHeLeak);
    enableIds({1224, 1223}, true);
    if (!readOnly()) {
        enableIds({1044, 1043, 1049}, true);
        runUnitHandler(false);
        combo(1031)->setEnabled(true);
        radio(1234)->setEnabled(false);
        if (v.reference1 == 4) {
            v.reference1 = 0;
            UpdateData(false);
        }
    }
    update();
}

// --- kept sets --------------------------------------------------------------

void CDlgRcpEdit::keepTrendSet()
{
    RecipeEditorValues& v = values;
    v.keptTrend.mass = v.channelMass;
    v.keptTrend.on = v.channelOn;
    v.keptTrend.pressureWarningActive = v.pressureWarningActive;
    const ThresholdTable* tables[3] = {&v.channelThresholds, &v.realTimeIdle, &v.realTimeProcess};
    for (int t = 0; t < 3; ++t)
        for (int ch = 1; ch <= kRecipeChannels; ++ch)
            v.keptTrendRows[size_t(t)][size_t(ch - 1)] = thresholdRow(*tables[t], ch);
}

void CDlgRcpEdit::showKeptTrendSet()
{
    RecipeEditorValues& v = values;
    v.channelMass = v.keptTrend.mass;
    v.channelOn = v.keptTrend.on;
    v.pressureWarningActive = v.keptTrend.pressureWarningActive;
    ThresholdTable* tables[3] = {&v.channelThresholds, &v.realTimeIdle, &v.realTimeProcess};
    for (int t = 0; t < 3; ++t)
        for (int ch = 1; ch <= kRecipeChannels; ++ch)
            setThresholdRow(*tables[t], ch, v.keptTrendRows[size_t(t)][size_t(ch - 1)]);
}

void CDlgRcpEdit::keepHeLeakSet()
{
    RecipeEditorValues& v = values;
    v.keptHeLeak.mass = v.channelMass;
    v.keptHeLeak.on = v.channelOn;
    v.keptHeLeak.pressureWarningActive = v.pressureWarningActive;
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        v.keptHeLeakRows[size_t(ch - 1)] = thresholdRow(v.channelThresholds, ch);
}

void CDlgRcpEdit::showKeptHeLeakSet()
{
    RecipeEditorValues& v = values;
    v.channelMass = v.keptHeLeak.mass;
    v.channelOn = v.keptHeLeak.on;
    v.pressureWarningActive = v.keptHeLeak.pressureWarningActive;
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        setThresholdRow(v.channelThresholds, ch, v.keptHeLeakRows[size_t(ch - 1)]);
}

void CDlgRcpEdit::enableChannelRows(bool on)
{
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        enableIds({channelCheckId(ch), channelEditId(ch), channelSpinId(ch)}, on);
}

void CDlgRcpEdit::SaveModeState()
{
    if (readOnly() || !UpdateData(true))
        return;
    RecipeEditorValues& v = values;
    // The mode radio the operator ticked decides which set is shown.
    const int now = radioValue(1026);
    if (now == kModeHeLeak) {
        keepTrendSet();
        showKeptHeLeakSet();
        enableChannelRows(false);
    } else {
        keepHeLeakSet();
        showKeptTrendSet();
        enableChannelRows(true);
        for (int ch = 1; ch <= kRecipeChannels; ++ch)
            if (!v.channelOn[size_t(ch - 1)])
                edit(channelEditId(ch))->setEnabled(false);
    }
    button(1250)->setEnabled(v.pressureWarningActive == 1);
    button(1253)->setEnabled(v.gasAlarmActive == 1);
    UpdateData(false);
}

// --- read-only and buttons --------------------------------------------------

void CDlgRcpEdit::applyReadOnly()
{
    RecipeEditorValues& v = values;
    enableIds({1174, 1031, 1032, 1149, 1150, 1151, 1600, 1601, 1201, 1204, 2547, 1595, 1596, 1597, 1598, 1249, 1252, 1255,
            1248, 1251, 1254, 1762, 1765, 1175, 1177, 1178, 1182, 1191, 1192, 1193, 1194, 1195},
           false);
    for (const auto& [id, w] : controls_)
        if (qobject_cast<SpinButton*>(w))
            w->setEnabled(false);
    for (int ch = 1; ch <= kRecipeChannels; ++ch) {
        check(channelCheckId(ch))->setEnabled(false);
        QLineEdit* e = edit(channelEditId(ch));
        if (v.channelOn[size_t(ch - 1)])
            e->setReadOnly(true);
        else
            e->setEnabled(false);
    }
    for (int id : {1025, 1033, 1035, 1038, 1068, 1071, 1181, 1180, 1179, 1230, 1233, 1185, 1190, 1189, 1093})
        setReadOnlyEdit(id, true);
    const bool trend = v.modeIndex == kModeTrend || v.modeIndex == kModeHeLeak;
    auto endEdits = [&](int kind, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (kind != 0)
                edit(id)->setEnabled(false);
            else
                setReadOnlyEdit(id, true);
        }
    };
    endEdits(v.scanRunKind, {1206, 1207});
    endEdits(v.trendRunKind, {1211, 1212});
    if (v.scanAuto)
        edit(1203)->setEnabled(false);
    else
        setReadOnlyEdit(1203, true);
    if (v.trendAuto)
        edit(1205)->setEnabled(false);
    else
        setReadOnlyEdit(1205, true);

    // In each radio group only the selected button stays enabled.
    auto onlySelected = [this](int first) {
        const int selected = radioValue(first);
        const auto& ids = radioIds(first);
        for (size_t i = 0; i < ids.size(); ++i)
            radio(ids[i])->setEnabled(int(i) == selected);
    };
    onlySelected(1026);
    onlySelected(trend ? 1444 : 1441);
    onlySelected(1222);
    onlySelected(1183);
    onlySelected(1044);
    onlySelected(1053);
    auto references = [this](int first, int unit) {
        const int selected = radioValue(first);
        const auto& ids = radioIds(first);
        for (size_t i = 0; i < ids.size(); ++i)
            radio(ids[i])->setEnabled(int(i) == selected && unit == 1);
    };
    references(1169, v.unit1);
    references(1198, v.unit2);
    if (inputs.familyCode == 1) {
        const int selected = context.linearityFlag ? radioValue(1075) : -1;
        radio(1075)->setEnabled(selected == 0);
        radio(1061)->setEnabled(selected == 1);
        control(1557)->setEnabled(selected >= 0);
    }
    button(1250)->setEnabled(v.pressureWarningActive == 1);
    button(1253)->setEnabled(v.gasAlarmActive == 1);
    button(1256)->setEnabled(v.calcActive == 1);
    button(2)->setText(QStringLiteral("Close"));
}

void CDlgRcpEdit::applyButtonCaptions()
{
    QPushButton* ok = button(1);
    QPushButton* apply = button(ID_APPLY);
    switch (inputs.accessKind) {
    case 0:
        ok->setText(QStringLiteral("Save"));
        apply->setVisible(true);
        break;
    case 2:
    case 3:
        ok->setText(QStringLiteral("Apply"));
        apply->setVisible(false);
        break;
    case 4:
        ok->setText(QStringLiteral("save"));
        apply->setVisible(false);
        break;
    default:
        ok->setVisible(false);
        apply->setVisible(false);
        break;
    }
    ok->setToolTip(toolTipOf(1));
    apply->setToolTip(toolTipOf(ID_APPLY));
}

QString CDlgRcpEdit::toolTipOf(int id) const
{
    if (id == 1)
        return inputs.accessKind == 2 || inputs.accessKind == 3 ? QStringLiteral("The recipe is saved, and set.")
                                                               : QStringLiteral("The recipe is saved.");
    if (id == ID_APPLY)
        return QStringLiteral("The recipe is saved, and set.");
    return {};
}
