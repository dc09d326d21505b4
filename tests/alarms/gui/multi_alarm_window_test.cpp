// The multi-alarm lamp window on a real document: its 540 controls with the
// template's ids and places, the five blocks and the reference texts, Stop
// Output, the Reset of an end-of-step judgement after "Confirm" with the
// real alarm log, the freeze, the own document and Close.
#include "alarms/lamp_rig.h"
#include "window_pictures.h"

#include "alarms/gui/color_static.h"
#include "alarms/gui/dlg_pres_err_disp1.h"
#include "measure/end_of_step.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace ztx;

namespace {

constexpr QRgb kRed = 0xFF0000, kDarkRed = 0x800000, kYellow = 0xFFFF00, kOlive = 0x808000, kGrey = 0x808080;

class MultiAlarmWindowTest : public ::testing::Test, public LampRig
{
protected:
    MultiAlarmWindowTest() : boxOverride(boxes)
    {
        app.PlcFlag = 1;
        app.MultiAlarmFlag = 1;
    }
    static RecipeRecord recipe()
    {
        RecipeRecord r = trendLampRecipe(20);
        r.run.ratio1On = r.run.ratio2On = 1;
        for (int row = 1; row <= 22; ++row) {
            for (int l = 0; l < 4; ++l)
                r.realTimeIdle.enables[row][l] = r.realTimeProcess.enables[row][l] = 1;
            for (int k = 0; k < 2; ++k)
                r.endOfStepMax.enables[row][k] = r.endOfStepMin.enables[row][k] = r.endOfStepAve.enables[row][k] = 1;
        }
        return r;
    }
    std::unique_ptr<CDlgPresErrDisp1> window()
    {
        auto w = std::make_unique<CDlgPresErrDisp1>(nullptr, app);
        w->SensorNo = kSensor;
        w->timers().setRealTicks(false);
        w->show();
        return w;
    }
    QPushButton* button(QWidget& w, int id) { return w.findChild<QPushButton*>(QStringLiteral("id_%1").arg(id)); }
    QByteArray alarmFile() const { return file(QStringLiteral("A_250314_01.TXT")); }

    RecordingMessageService boxes;
    MessageServiceOverride boxOverride;
};

TEST_F(MultiAlarmWindowTest, TheTemplatesControlsIdsAndPlaces)
{
    CPendrixZTXDoc& d = useDocument(recipe());
    d.EndOfStepLimit.limit[1][22][4] = 1e-9f;
    d.MultiAlarmJudgement.kind[JudgementEndOfStepMin].latched(22)[ErrorHigh] = 1;
    auto w = window();
    saveWindowPicture(*w, QStringLiteral("alarms_lamp_window_multi"));
    const QList<QWidget*> controls = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(controls.size(), 540);
    std::set<QString> names;
    int headings = 0, groups = 0;
    for (QWidget* c : controls) {
        if (c->objectName().startsWith(QStringLiteral("id_")))
            names.insert(c->objectName());
        else if (qobject_cast<QGroupBox*>(c))
            ++groups;
        else if (auto* l = qobject_cast<QLabel*>(c); l && l->text().endsWith(QStringLiteral("\nEL  WL  WH  EH")))
            ++headings;
    }
    EXPECT_EQ(names.size(), 534u);
    EXPECT_EQ(headings, 5);
    EXPECT_EQ(groups, 1);
    auto at = [&](int id) {
        QWidget* c = w->findChild<QWidget*>(QStringLiteral("id_%1").arg(id));
        return c ? c->pos() : QPoint(-1, -1);
    };
    // Ch11 Idle, Ch14 Process, Ch20 Ave: from the template's table.
    const int idle11[] = {2169, 1321, 1325, 1329}, process14[] = {2255, 1366, 1367, 1368},
              ave20[] = {2431, 1477, 1478, 1479};
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(at(idle11[l]), QPoint(dluX(66 + 15 * l), dluY(36 + 12 * 10)));
        EXPECT_EQ(at(process14[l]), QPoint(dluX(138 + 15 * l), dluY(36 + 12 * 13)));
        EXPECT_EQ(at(ave20[l]), QPoint(dluX(438 + 15 * l), dluY(36 + 12 * 19)));
    }
    EXPECT_EQ(w->reference(0, 21)->objectName(), QStringLiteral("id_1607"));
    EXPECT_EQ(w->reference(2, 22)->objectName(), QStringLiteral("id_1612"));
    for (int id : {2434, 2435, 2436, 1029, 1030, 1})
        EXPECT_NE(button(*w, id), nullptr) << id;
    EXPECT_EQ(at(1452), QPoint(dluX(375), dluY(288))); // Ratio2 Min EH
    const QImage image = w->grab().toImage();
    EXPECT_EQ(image.pixel(dluX(375) + 8, dluY(288) + 8) & 0xFFFFFF, kRed);
    EXPECT_EQ(w->reference(1, 22)->text(), QStringLiteral(" 1.00e-009"));
}

TEST_F(MultiAlarmWindowTest, BlocksFollowTheDocumentAndFreezeWithThePressureWarningOff)
{
    RecipeRecord r = recipe();
    r.channelOn[2] = 0;
    r.realTimeIdle.enables[1][WarningHigh] = 0;
    CPendrixZTXDoc& d = useDocument(r);
    d.MultiAlarmJudgement.kind[JudgementIdle].latched(3) = {1, 1, 1, 1, 4};
    d.MultiAlarmJudgement.kind[JudgementIdle].latched(1)[WarningHigh] = 1;
    d.EndOfStepLimit.limit[0][1][4] = 1.5e-9f;
    auto w = window();
    for (int k = 1; k <= 5; ++k)
        for (int l = 0; l < 4; ++l)
            EXPECT_EQ(lampColour(*w->lamp(k, 3, l)), kGrey);
    EXPECT_EQ(lampColour(*w->lamp(1, 1, 0)), kDarkRed);
    EXPECT_EQ(lampColour(*w->lamp(1, 1, 1)), kOlive);
    EXPECT_EQ(lampColour(*w->lamp(1, 1, 2)), kGrey); // disabled although latched
    EXPECT_EQ(w->reference(0, 1)->text(), QStringLiteral(" 1.50e-009"));
    EXPECT_EQ(w->reference(0, 2)->text(), QString());
    EXPECT_EQ(w->label(1)->text(), QStringLiteral(" Ch1   11"));
    EXPECT_FALSE(w->label(3)->isEnabled());

    d.MultiAlarmJudgement.kind[JudgementProcess].latched(1)[ErrorLow] = 1;
    d.EndOfStepLimit.limit[0][1][4] = 0.0f;
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(2, 1, 0)), kRed);
    EXPECT_EQ(w->reference(0, 1)->text(), QString());

    // Frozen: neither lamps nor texts change, while the document does.
    d.Recipe.PressureWarningActive = 0;
    d.EndOfStepLimit.limit[0][1][4] = 2.0e-9f;
    d.RemoteMode = 1;
    boxes.script({IDOK});
    button(*w, kResetMinButton)->click();
    button(*w, 1029)->click();
    EXPECT_EQ(d.ErrorOutputStopped, 1);
    EXPECT_EQ(d.MultiAlarmJudgement.kind[JudgementProcess].latched(1)[ErrorLow], 0);
    w->timers().fire(kLampTimer);
    EXPECT_EQ(lampColour(*w->lamp(2, 1, 0)), kRed);
    EXPECT_EQ(w->reference(0, 1)->text(), QString());
}

TEST_F(MultiAlarmWindowTest, ResetMaxAfterConfirmClearsTheKindThroughTheDocument)
{
    CPendrixZTXDoc& d = useDocument(recipe(), true);
    d.JudgementDay = "20250314";
    auto& max = d.MultiAlarmJudgement.kind[JudgementEndOfStepMax];
    const std::pair<int, int> latches[] = {{2, ErrorLow}, {7, WarningHigh}, {7, ErrorHigh}};
    for (auto [ch, level] : latches) {
        max.latched(ch)[size_t(level)] = 1;
        log->WritePressureAlarm(&d, ch, level, 1, 5e-9f, JudgementEndOfStepMax);
    }
    for (size_t e = 0; e < 23; ++e)
        for (size_t k = 0; k < 3; ++k) {
            d.EndOfStepLimit.limit[k][e] = {1e-9f, 2e-9f, 3e-9f, 4e-9f, 2.5e-9f};
            d.EndOfStepDay.count[k][e] = 3;
        }
    auto w = window();
    EXPECT_EQ(lampColour(*w->lamp(3, 2, 0)), kRed);
    const QByteArray before = alarmFile();

    // Cancel: nothing.
    boxes.script({IDCANCEL});
    fakes.journal.clear();
    button(*w, kResetMaxButton)->click();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, QStringLiteral("The threshold is cleared. OK?"));
    EXPECT_EQ(boxes.calls()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(boxes.calls()[0].type, MB_OKCANCEL | MB_ICONQUESTION);
    EXPECT_TRUE(fakes.journal.empty());
    EXPECT_EQ(max.latched(2)[ErrorLow], 1);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("EndOfStepLog/1Day_3.txt"))));

    // OK.
    boxes.script({IDOK});
    button(*w, kResetMaxButton)->click();
    const std::vector<std::string> plc = {"plc bits 2", "plc bits 7", "plc bits 7"};
    std::vector<std::string> seen;
    for (const auto& j : fakes.journal)
        if (j.rfind("plc", 0) == 0)
            seen.push_back(j);
    EXPECT_EQ(seen, plc);
    const QByteArray added = alarmFile().mid(before.size());
    EXPECT_EQ(added.count("\r\n"), 1);
    EXPECT_TRUE(added.endsWith("Error & Warning Clear (Max Threshold Reset)\r\n")) << added.toStdString();
    EXPECT_EQ(d.EndOfStepLimit.limit[0][5][4], 0.0f);
    EXPECT_EQ(d.EndOfStepLimit.limit[1][5][4], 2.5e-9f);
    EXPECT_EQ(home.read(QStringLiteral("EndOfStepLog/1Day_3.txt")),
              endOfStepDayLogText("20250314", d.EndOfStepDay, d.EndOfStepLimit));
    for (int l = 0; l < 4; ++l)
        EXPECT_EQ(lampColour(*w->lamp(3, 2, l)), kGrey);
    EXPECT_EQ(w->reference(0, 2)->text(), QString());
    EXPECT_EQ(w->reference(1, 2)->text(), QStringLiteral(" 2.50e-009"));

    // The sensor window gone while the box was open: nothing happens.
    max.latched(4)[ErrorLow] = 1;
    boxes.script({IDOK});
    app.SensorDocument[kSensor] = nullptr;
    button(*w, kResetMaxButton)->click();
    EXPECT_EQ(max.latched(4)[ErrorLow], 1);
}

TEST_F(MultiAlarmWindowTest, StopErrorClearsTheErrorsOfEveryKindAndCloseStopsTheTimer)
{
    CPendrixZTXDoc& d = useDocument(recipe(), true);
    for (int k = 1; k <= 5; ++k)
        d.MultiAlarmJudgement.kind[size_t(k)].latched(1) = {1, 1, 1, 1, 4};
    d.MultiAlarmJudgement.kind[JudgementIdle].setErrorOutput(true);
    auto w = window();
    fakes.journal.clear();
    button(*w, 1029)->click();
    EXPECT_EQ(fakes.count("cmd E0 | Partial pressure Error OFF"), 1);
    for (int k = 1; k <= 5; ++k) {
        const auto& e = d.MultiAlarmJudgement.kind[size_t(k)].latched(1);
        EXPECT_EQ(e[ErrorLow], 0);
        EXPECT_EQ(e[ErrorHigh], 0);
        EXPECT_EQ(e[WarningLow], 1);
        EXPECT_EQ(e[WarningHigh], 1);
    }
    EXPECT_TRUE(alarmFile().endsWith("Error Clear (Stop Output)\r\n"));
    EXPECT_EQ(lampColour(*w->lamp(1, 1, 0)), kDarkRed);
    EXPECT_EQ(lampColour(*w->lamp(1, 1, 1)), kYellow);

    // The Ch20 label greyed, its lamps still following Ch20.
    w->Ch20LabelOff = 1;
    d.MultiAlarmJudgement.kind[JudgementIdle].latched(20)[WarningLow] = 1;
    w->timers().fire(kLampTimer);
    EXPECT_FALSE(w->label(20)->isEnabled());
    EXPECT_EQ(lampColour(*w->lamp(1, 20, 1)), kYellow);

    // Close (and the close box) hide the window and stop the timer.
    button(*w, 1)->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->timers().fire(kLampTimer));
    auto second = window();
    second->close();
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(second->timers().isActive(kLampTimer));
}

} // namespace
