// The recipe editor on its values, with a sensor-type table of our own and
// the recording message service.
#include "recipes/gui/dlg_rcp_edit.h"

#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <memory>

using namespace ztx;

namespace {

SensorTypeRecord typeRow(const char* name, int minMass, int maxMass, int minV, int maxV)
{
    SensorTypeRecord t{};
    std::snprintf(t.name, sizeof t.name, "%s", name);
    t.lowestMass = qint16(minMass);
    t.highestMass = qint16(maxMass);
    t.maximumMass = qint16(maxMass);
    t.minIonizationVoltage = qint16(minV);
    t.maxIonizationVoltage = qint16(maxV);
    t.totalPressureAvailable = 1;
    t.calibrationAllowed = 1;
    t.degasAllowed = 1;
    return t;
}

} // namespace

class RecipeEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        types.rows[0] = typeRow("MDW101", 1, 100, 20, 70);
        types.rows[1] = typeRow("PDW202", 1, 200, 20, 70);
        types.rows[2] = typeRow("KDW300", 2, 300, 30, 90);
        types.rows[3] = typeRow("FIXED", 1, 100, 70, 70);
        types.rows[4] = typeRow("NOCAL", 1, 100, 20, 70);
        types.rows[4].calibrationAllowed = 0;
        types.count = 5;
    }

    // An editor on a recipe of mode index `mode` with usable values.
    std::unique_ptr<CDlgRcpEdit> editor(int mode, int type = 0, int access = 0, bool open = true)
    {
        auto d = std::make_unique<CDlgRcpEdit>();
        RecipeEditorValues& v = d->values;
        v.modeIndex = mode;
        v.name = "Recipe";
        v.ionizationVoltage = 70;
        v.scanFirstMass = 1;
        v.scanLastMass = 50;
        v.analogFirstMass = 1;
        v.analogLastMass = 50;
        v.scanInterval = 1;
        v.trendInterval = 1;
        v.unit1 = 0;
        v.unit2 = 0;
        v.reference1 = 0;
        v.reference2 = 0;
        v.dataSave = 0;
        v.scanRunKind = 0;
        v.trendRunKind = 0;
        v.degasMode = 0;
        v.maxPower = 10;
        v.degasHours = 1;
        v.numberOfSend = 6;
        v.calibrationMass = 28;
        v.semGainMass = 28;
        v.calibrationPressure = 1e-5f;
        v.calibrationCurrent = 1e-10f;
        v.linearity = 0;
        for (int k = 0; k < kRecipeChannels; ++k)
            v.channelMass[size_t(k)] = k + 1;
        d->inputs.accessKind = access;
        d->inputs.sensorTypeIndex = type;
        d->inputs.caption = QStringLiteral("Recipe edit");
        d->context.sensorTypes = &types;
        if (open)
            d->OnInitDialog();
        return d;
    }

    bool visible(CDlgRcpEdit& d, int id) { return !d.control(id)->isHidden(); }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text);
        return out;
    }

    SensorTypeTable types;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
};

TEST_F(RecipeEditorTest, EveryControlOfTheTemplateIsThereWithItsText)
{
    auto d = editor(0);
    const std::vector<std::pair<int, const char*>> ids = {
        {1030, nullptr}, {1025, nullptr}, {1173, nullptr}, {1174, nullptr}, {1026, "Scan"}, {1027, "Trend"},
        {1028, "Analog"}, {1065, "Calibration"}, {1066, "Degas"}, {1046, "He leak"}, {1401, "Ionization"},
        {1402, "voltage"}, {1032, nullptr}, {1033, nullptr}, {1034, nullptr}, {1031, nullptr}, {1149, "T.P."},
        {1150, "Analog ch1"}, {1151, "Analog ch2"}, {1558, nullptr}, {1044, "[&A]"}, {1049, "[pp&m]"},
        {1559, nullptr}, {1169, "Calibration value"}, {1170, "Total pressure"}, {1171, "Analog ch1"},
        {1172, "Analog ch2"}, {1234, "TP From Host"}, {1560, nullptr}, {1053, "[&A]"}, {1057, nullptr},
        {1076, "[pp&m]"}, {1561, nullptr}, {1198, nullptr}, {1210, nullptr}, {1227, nullptr}, {1228, nullptr},
        {1235, nullptr}, {1441, "Cont."}, {1442, "Spec."}, {1443, "Repeat"}, {1219, nullptr}, {1206, nullptr},
        {1213, nullptr}, {1208, "Hr"}, {1207, nullptr}, {1215, nullptr}, {1209, "Min"}, {1220, nullptr},
        {1201, "Auto"}, {1203, nullptr}, {1221, "sec"}, {1444, "Cont."}, {1445, "Spec."}, {1446, "Repeat"},
        {1200, nullptr}, {1211, nullptr}, {1214, nullptr}, {1218, "Hr"}, {1212, nullptr}, {1216, nullptr},
        {1217, "Min"}, {1199, nullptr}, {1204, "Auto"}, {1205, nullptr}, {1202, "sec"}, {1225, nullptr},
        {1222, "AutoSave"}, {1223, "Confirmation"}, {1224, "at Sampling"}, {1226, "NoSave"}, {1041, nullptr},
        {1036, "First mass"}, {1035, nullptr}, {1037, nullptr}, {1042, "->"}, {1039, "Last mass"}, {1038, nullptr},
        {1040, nullptr}, {1073, nullptr}, {1067, "First mass"}, {1068, nullptr}, {1069, nullptr}, {1074, "->"},
        {1070, "Last mass"}, {1071, nullptr}, {1072, nullptr}, {2547, "Sort"}, {1599, nullptr}, {1600, "Ratio1"},
        {1601, "Ratio2"}, {1595, nullptr}, {1596, nullptr}, {1597, nullptr}, {1598, nullptr}, {1557, nullptr},
        {1075, "O&FF"}, {1061, "&ON"}, {1182, nullptr}, {1183, "SLOW"}, {1184, "FAST"}, {1236, "FF"}, {1237, "FM"},
        {1194, "Max Power"}, {1185, nullptr}, {1186, nullptr}, {1193, "%"}, {1195, "D E G A S time"},
        {1190, nullptr}, {1187, nullptr}, {1191, "Hr"}, {1189, nullptr}, {1188, nullptr}, {1192, "Min"},
        {1238, "Number of send"}, {1093, nullptr}, {1097, nullptr}, {1763, nullptr},
        {1762, "Calibration by reference gas"}, {1175, "Mass number"}, {1181, nullptr}, {1176, nullptr},
        {1177, "Calib. pressure"}, {1180, nullptr}, {1196, "Pa"}, {1178, "Calib. current"}, {1179, nullptr},
        {1197, "A"}, {1764, nullptr}, {1765, "Calibration by SEM gain"}, {1229, "Mass number"}, {1230, nullptr},
        {1231, nullptr}, {1232, "Gain"}, {1233, nullptr}, {1248, nullptr}, {1249, "Active"}, {1250, "Setting"},
        {1251, nullptr}, {1252, "Active"}, {1253, "Setting"}, {1254, nullptr}, {1255, "Active"}, {1256, "Setting"},
        {1029, "Apply"}, {1, "Save"}, {2, "Cancel"}};
    for (const auto& [id, text] : ids) {
        const auto found = d->findChildren<QWidget*>(QStringLiteral("id_%1").arg(id));
        ASSERT_EQ(found.size(), 1) << id;
        if (!text)
            continue;
        QString shown;
        if (auto* b = qobject_cast<QAbstractButton*>(found[0]))
            shown = b->text();
        else if (auto* l = qobject_cast<QLabel*>(found[0]))
            shown = l->text();
        EXPECT_EQ(shown, QString::fromLatin1(text)) << id;
    }
    const int channelIds[][3] = {{1047, 1045, 1048}, {1050, 1051, 1052}, {1054, 1055, 1056}, {1058, 1059, 1060},
                                 {1062, 1063, 1064}, {1090, 1091, 1092}, {1146, 1147, 1148}};
    for (const auto& row : channelIds)
        for (int id : row)
            EXPECT_NE(d->control(id), nullptr) << id;
    EXPECT_EQ(d->check(1047)->text(), "Ch 1");
    EXPECT_EQ(d->check(1146)->text(), "Ch20");
    EXPECT_EQ(d->combo(1031)->count(), 6);
    EXPECT_EQ(d->combo(1031)->itemText(5), "2000");
}

TEST_F(RecipeEditorTest, EachModeShowsItsGroups)
{
    struct Row
    {
        int id;
        bool shown[6]; // Scan, Trend, Analog, Calibration, Degas, He leak
    } rows[] = {
        {1041, {1, 0, 0, 0, 0, 0}}, {1047, {0, 1, 0, 0, 0, 1}}, {1073, {0, 0, 1, 0, 0, 0}},
        {1763, {0, 0, 0, 1, 0, 0}}, {1182, {0, 0, 0, 0, 1, 0}}, {1225, {1, 1, 1, 0, 0, 1}},
        {1150, {1, 1, 0, 0, 0, 1}}, {2547, {0, 1, 0, 0, 0, 0}}, {1248, {1, 1, 0, 0, 0, 1}},
        {1251, {1, 0, 0, 0, 0, 0}}, {1254, {1, 0, 0, 0, 0, 0}}, {1558, {1, 0, 1, 1, 1, 1}},
        {1560, {0, 1, 0, 0, 0, 0}}, {1599, {0, 1, 0, 0, 0, 0}}, {1032, {1, 1, 1, 1, 0, 1}},
        {1557, {0, 0, 0, 0, 0, 0}}, {1234, {0, 0, 0, 0, 0, 0}},
    };
    for (int from = 0; from < 6; ++from)
        for (int to = 0; to < 6; ++to) {
            auto d = editor(from);
            switch (to) {
            case 0: d->radio(1026)->click(); break;
            case 1: d->radio(1027)->click(); break;
            case 2: d->radio(1028)->click(); break;
            case 3: d->radio(1065)->click(); break;
            case 4: d->radio(1066)->click(); break;
            case 5: d->radio(1046)->click(); break;
            }
            for (const Row& r : rows)
                EXPECT_EQ(visible(*d, r.id), r.shown[to]) << r.id << " from " << from << " to " << to;
        }
    // The flags that add or take away groups.
    auto d = std::make_unique<CDlgRcpEdit>();
    d = editor(0, 0, 0, false);
    d->inputs.familyCode = 1;
    d->context.linearityFlag = 1;
    d->context.gasAlarmDisable = 1;
    d->context.plcFlag = 1;
    d->OnInitDialog();
    EXPECT_TRUE(visible(*d, 1557));
    EXPECT_FALSE(visible(*d, 1251));
    EXPECT_TRUE(visible(*d, 1234));
    d = editor(4, 0, 0, false);
    d->context.inspectionFlag = 1;
    d->OnInitDialog();
    EXPECT_TRUE(visible(*d, 1236));
    EXPECT_TRUE(visible(*d, 1093));
    EXPECT_FALSE(visible(*editor(4), 1236));
    for (int type : {0, 2, 4})
        EXPECT_FALSE(visible(*editor(3, type), 1765)) << type;
    EXPECT_TRUE(visible(*editor(3, 1), 1765));
}

TEST_F(RecipeEditorTest, OpeningAHeLeakRecipeShowsItsDefaultChannelsAndTheTrendSetComesBack)
{
    auto d = editor(5, 0, 0, false);
    d->values.channelThresholds.values[1][0][3] = 5e-9f;
    d->values.pressureWarningActive = 1;
    d->OnInitDialog();
    EXPECT_EQ(d->values.channelMass[0], 4);
    EXPECT_EQ(d->values.channelOn[0], 1);
    EXPECT_EQ(d->values.channelMass[5], 100);
    EXPECT_EQ(d->values.channelOn[5], 0);
    EXPECT_FALSE(d->check(1047)->isEnabled());
    EXPECT_EQ(d->values.channelThresholds.values[1][0][3], 5e-9f);
    EXPECT_EQ(d->values.pressureWarningActive, 1);

    // A Trend recipe: He leak shows the Trend channels, Trend brings back
    // the Trend set with its rows.
    auto t = editor(1, 0, 0, false);
    t->values.channelOn[0] = 1;
    t->values.channelMass[0] = 28;
    t->values.realTimeIdle.values[1][1][2] = 7.0f;
    t->OnInitDialog();
    t->radio(1046)->click();
    EXPECT_EQ(t->values.channelMass[0], 28);
    EXPECT_FALSE(t->check(1047)->isEnabled());
    t->radio(1027)->click();
    EXPECT_EQ(t->values.channelMass[0], 28);
    EXPECT_EQ(t->values.realTimeIdle.values[1][1][2], 7.0f);
    EXPECT_TRUE(t->check(1047)->isEnabled());
}

TEST_F(RecipeEditorTest, OpeningRules)
{
    auto analog = editor(2, 0, 0, false);
    analog->values.dataSave = 1;
    analog->OnInitDialog();
    EXPECT_EQ(analog->values.dataSave, 0);
    EXPECT_TRUE(analog->radio(1222)->isChecked());

    EXPECT_EQ(editor(3, 4)->values.modeIndex, 0); // no calibration: opens in Scan
    auto fixed = editor(0, 3);
    EXPECT_EQ(fixed->values.ionizationVoltage, 70);
    EXPECT_FALSE(fixed->slider()->isEnabled());
    EXPECT_FALSE(fixed->spin(1034)->isEnabled());
    EXPECT_TRUE(fixed->edit(1033)->isReadOnly());
    EXPECT_EQ(fixed->slider()->minimum(), 20);
    EXPECT_EQ(fixed->slider()->maximum(), 70);

    auto cal = editor(3, 0, 0, false);
    cal->values.calibrationPressure = 1.5e-5f;
    cal->values.calibrationCurrent = -2.25e-12f;
    cal->OnInitDialog();
    EXPECT_EQ(cal->edit(1180)->text(), " 1.50e-05");
    EXPECT_EQ(cal->edit(1179)->text(), "-2.25e-12");

    auto unit = editor(0, 0, 0, false);
    unit->context.pressureUnit = 1;
    unit->OnInitDialog();
    EXPECT_EQ(unit->radio(1043)->text(), "[&Torr]");
    EXPECT_EQ(qobject_cast<QLabel*>(unit->control(1196))->text(), "Torr");
}

TEST_F(RecipeEditorTest, ButtonsAndReadOnlyByAccessKind)
{
    auto k0 = editor(0, 0, 0);
    EXPECT_EQ(k0->button(1)->text(), "Save");
    EXPECT_FALSE(k0->button(1029)->isHidden());
    EXPECT_EQ(k0->toolTipOf(1), "The recipe is saved.");
    EXPECT_EQ(editor(0, 0, 4)->button(1)->text(), "save");
    auto k2 = editor(0, 0, 2);
    EXPECT_EQ(k2->button(1)->text(), "Apply");
    EXPECT_TRUE(k2->button(1029)->isHidden());
    EXPECT_EQ(k2->toolTipOf(1), "The recipe is saved, and set.");
    auto k7 = editor(0, 0, 7);
    EXPECT_TRUE(k7->button(1)->isHidden());
    EXPECT_TRUE(k7->button(1029)->isHidden());

    auto k3 = editor(1, 0, 3, false);
    k3->values.channelOn[0] = 1;
    k3->values.pressureWarningActive = 1;
    k3->OnInitDialog();
    EXPECT_EQ(k3->button(2)->text(), "Close");
    EXPECT_EQ(k3->button(1)->text(), "Apply");
    EXPECT_TRUE(k3->edit(1025)->isReadOnly());
    EXPECT_TRUE(k3->edit(k3->values.channelOn[0] ? 1045 : 0)->isReadOnly());
    EXPECT_FALSE(k3->edit(1051)->isEnabled()); // Ch2 is off
    EXPECT_FALSE(k3->combo(1031)->isEnabled());
    EXPECT_FALSE(k3->check(1047)->isEnabled());
    EXPECT_FALSE(k3->spin(1048)->isEnabled());
    EXPECT_TRUE(k3->radio(1027)->isEnabled());
    EXPECT_FALSE(k3->radio(1026)->isEnabled());
    EXPECT_TRUE(k3->button(1250)->isEnabled());
    EXPECT_FALSE(k3->button(1253)->isEnabled());
}

TEST_F(RecipeEditorTest, AFailedExchangeKeepsWhatWasReadBeforeIt)
{
    auto d = editor(1);
    d->edit(1025)->setText(QStringLiteral("New name"));
    d->edit(1045)->setText(QStringLiteral("33"));
    d->edit(1185)->setText(QStringLiteral("abc"));
    d->edit(1206)->setText(QStringLiteral("5"));
    d->check(2547)->setChecked(true);
    d->OnOK();
    EXPECT_EQ(texts().back(), "Enter an integer.");
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(d->values.name, "New name");
    EXPECT_EQ(d->values.channelMass[0], 33);
    EXPECT_EQ(d->values.scanEndHours, 0);
    EXPECT_EQ(d->values.sort, 0);
    d->edit(1185)->setText(QStringLiteral("0"));
    d->OnOK();
    EXPECT_EQ(texts().back(), "Enter an integer between 1 and 100.");
    d->edit(1185)->setText(QStringLiteral("10"));
    d->edit(1025)->setText(QString(41, QLatin1Char('n')));
    d->OnApply();
    EXPECT_EQ(texts().back(), "Enter no more than 40 characters.");
    EXPECT_EQ(d->result(), 0);

    // Numbers in the C locale whatever the process locale.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    d->edit(1025)->setText(QStringLiteral("ok"));
    d->edit(1205)->setText(QStringLiteral("0,5"));
    d->OnApply();
    EXPECT_EQ(texts().back(), "Enter a number.");
    d->edit(1205)->setText(QStringLiteral("0.5"));
    d->check(1047)->setChecked(true);
    d->OnApply();
    EXPECT_EQ(d->result(), CDlgRcpEdit::kResultApply);
    EXPECT_EQ(d->values.trendInterval, 0.5f);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(RecipeEditorTest, SaveAndApplyResultsAndTheCalculatedVariables)
{
    auto d = editor(0, 0, 0, false);
    d->values.calcActive = 1;
    d->values.calcChannels[0].defined = 1;
    d->values.calcChannels[0].variables[0] = 80; // outside 1..50
    d->OnInitDialog();
    d->OnOK();
    ASSERT_FALSE(boxes.calls().empty());
    EXPECT_EQ(boxes.calls().back().text, "Calcuration Setting [Define] is Abnormal.");
    EXPECT_EQ(boxes.calls().back().caption, "");
    EXPECT_EQ(d->result(), 0);
    d->OnApply();
    EXPECT_EQ(d->result(), CDlgRcpEdit::kResultApply);

    auto s = editor(0);
    s->OnOK();
    EXPECT_EQ(s->result(), CDlgRcpEdit::kResultSave);
    auto k3 = editor(0, 0, 3);
    k3->OnOK();
    EXPECT_EQ(k3->result(), CDlgRcpEdit::kResultApply);
    auto c = editor(0);
    c->OnCancel();
    EXPECT_EQ(c->result(), CDlgRcpEdit::kResultCancel);
}

TEST_F(RecipeEditorTest, ConditionControls)
{
    // Analog ch1 and Ratio1 exclude each other in Trend.
    auto d = editor(1);
    d->check(1150)->click();
    EXPECT_FALSE(d->check(1600)->isChecked());
    EXPECT_FALSE(d->check(1600)->isEnabled());
    EXPECT_FALSE(d->combo(1595)->isEnabled());
    d->check(1150)->click();
    EXPECT_TRUE(d->check(1600)->isEnabled());

    // Pressure with reference Analog ch1: the input is locked, the ratio gone.
    auto p = editor(1, 0, 0, false);
    p->values.unit2 = 1;
    p->values.reference2 = 2;
    p->OnInitDialog();
    EXPECT_TRUE(p->check(1150)->isChecked());
    EXPECT_FALSE(p->check(1150)->isEnabled());
    EXPECT_FALSE(p->check(1600)->isEnabled());

    // The ratio list keeps the item "4", not "40", after a refill.
    auto r = editor(1, 0, 0, false);
    r->values.channelOn[0] = 1;
    r->values.channelMass[0] = 40;
    r->values.channelOn[1] = 1;
    r->values.channelMass[1] = 4;
    r->values.ratioMasses[0] = 4;
    r->OnInitDialog();
    EXPECT_EQ(r->combo(1595)->currentText(), "4");
    r->FillRatioCombos();
    EXPECT_EQ(r->combo(1595)->currentText(), "4");
    EXPECT_EQ(r->combo(1595)->itemText(0), "4");
    EXPECT_EQ(r->combo(1595)->itemText(1), "40");

    // The background channel.
    auto b = editor(1, 0, 0, false);
    b->values.unit2 = 1;
    b->inputs.backgroundMassNo = 2;
    b->inputs.baselinePdw = 1;
    b->inputs.familyCode = 1;
    b->OnInitDialog();
    EXPECT_EQ(b->edit(1147)->text(), "2");
    EXPECT_TRUE(b->check(1146)->isChecked());
    EXPECT_FALSE(b->check(1146)->isEnabled());
    EXPECT_TRUE(b->values.ch20Reserved);
    b->radio(1053)->click();
    EXPECT_FALSE(b->values.ch20Reserved);
    EXPECT_TRUE(b->check(1146)->isEnabled());

    // SEM gain makes the reference-gas edits read only.
    auto c = editor(3, 1);
    c->radio(1765)->click();
    EXPECT_TRUE(c->edit(1181)->isReadOnly());
    EXPECT_TRUE(c->edit(1180)->isReadOnly());
    EXPECT_FALSE(c->edit(1233)->isReadOnly());

    // The slider and the spin move together; a typed voltage out of range.
    auto v = editor(0);
    v->slider()->setValue(40);
    EXPECT_EQ(v->spin(1034)->position(), 40);
    EXPECT_EQ(v->edit(1033)->text(), "40");
    v->edit(1033)->setText(QStringLiteral("200"));
    v->OnIonVoltageKillFocus();
    EXPECT_EQ(texts().back(), "It is outside the range where the ionization voltage can be set.");
    v->edit(1033)->setText(QStringLiteral("200"));
    v->values.ionizationVoltage = 200;
    boxes.clear();

    // The first-mass spin never passes the last-mass spin.
    auto m = editor(0);
    m->spin(1037)->setPosition(50);
    m->spin(1040)->setPosition(50);
    m->spin(1037)->step(1);
    EXPECT_EQ(m->spin(1037)->position(), 50);
    m->spin(1040)->step(-1);
    EXPECT_EQ(m->spin(1040)->position(), 50);
}

TEST_F(RecipeEditorTest, TheIonizationScale)
{
    auto labels = ionizationScaleLabels(20, 70);
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[5].text, "70");
    EXPECT_EQ(ionizationScaleLabels(70, 70).size(), 6u);
    labels = ionizationScaleLabels(30, 90);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "30");
    EXPECT_EQ(labels[1].value, 90);
}

TEST_F(RecipeEditorTest, ScreenshotsOfEveryMode)
{
    const QString dir = QStringLiteral(ZTX_BIN_DIR "/screenshots");
    QDir().mkpath(dir);
    const char* names[6] = {"scan", "trend", "analog", "calibration", "degas", "heleak"};
    for (int mode = 0; mode < 6; ++mode) {
        auto d = editor(mode, mode == 3 ? 1 : 0, 0, false);
        d->values.channelOn[0] = d->values.channelOn[1] = 1;
        d->context.plcFlag = 1;
        d->OnInitDialog();
        d->show();
        const QImage image = d->grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral("%1/recipe_editor_%2.png").arg(dir, names[mode])));
    }
}
