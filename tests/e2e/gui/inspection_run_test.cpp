// The inspection procedures in a real sensor window against the simulated
// sensor: the local check from its command to its written row, and the
// degas procedure that ends with the end of its degas run.
#include "workstation.h"

#include "inspection/gui/dlg_inspect_settings.h"
#include "inspection/gui/vorna_fixture.h"
#include "inspection/inspect_statements.h"
#include "inspection/inspection_procedures.h"
#include "measure/run_timers.h"
#include "platform/codepage.h"
#include "platform/clock.h"
#include "platform/private_profile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

struct InspectionRun
{
    explicit InspectionRun(int mode)
    {
        e2e::Workstation::Options options;
        options.recipe = e2e::recipeFor(mode);
        // The procedures' recipes save by themselves.
        options.recipe.dataSaveMode = SaveAuto;
        ws = std::make_unique<e2e::Workstation>(options);
        ws->app().InspectionFlag = 1;
    }
    void start()
    {
        QString error;
        ASSERT_TRUE(ws->start(&error)) << error.toStdString();
        ws->window()->timers().setRealTicks(false);
        ASSERT_NE(ws->window()->inspection(), nullptr);
        // The settings dialog confirmed with the recipe of the sensor.
        ws->window()->runInspectDialog = [](CDlgInspectSettings& d) {
            d.m_values.recipe[0] = 3;
            return 1;
        };
        ws->window()->inspectionBar()->findChild<QLineEdit*>(QStringLiteral("id_2648"))->setText(QStringLiteral("12"));
    }
    InspectionProcedures& procs() { return *ws->window()->inspection(); }
    // One tick of timer id once the link is free, as its arming asked.
    bool tick(int id)
    {
        if (!ws->pumpUntil([&] { return !ws->window()->IsBusy(1); }, 3000))
            return false;
        return ws->window()->timers().fire(id);
    }

    ManualClock clock{CTime(2024, 3, 15, 9, 0, 0)};
    ScopedClockOverride useClock{clock};
    std::unique_ptr<e2e::Workstation> ws;
};

TEST(InspectionRun, LocalRunsFromItsCommandToItsRowInTheResultsDatabase)
{
    InspectionRun run(MeasureTrend);
    const QString db = run.ws->homeFile(QStringLiteral("Vorna.sqlite"));
    ASSERT_TRUE(makeVornaFixture(db));
    ASSERT_TRUE(WritePrivateProfileString("ACCESS", "FILE", QByteArrayView(toCp932(db)),
                                          run.ws->homeFile(QStringLiteral("ACCESS.INI"))));
    run.start();
    ASSERT_TRUE(run.ws->window()->RunCommand(ID_INSPECT_LOCAL));
    ASSERT_EQ(run.procs().state(P::Local), 10);
    EXPECT_EQ(run.ws->doc()->recipeNo, 3);
    // Filament on, the button, the start 2 s later.
    ASSERT_TRUE(run.tick(112));
    EXPECT_EQ(run.ws->doc()->FilamentOn, 1);
    ASSERT_TRUE(run.ws->pumpUntil([&] {
        run.ws->window()->OnUpdateFilMesButtons();
        return run.ws->window()->controlBar()->mesButton()->isEnabled();
    }, 5000));
    ASSERT_TRUE(run.tick(112));
    EXPECT_EQ(run.procs().state(P::Local), 30);
    EXPECT_EQ(run.ws->window()->timers().interval(112), 2000u);
    ASSERT_TRUE(run.tick(112));
    EXPECT_EQ(run.procs().state(P::Local), 40);
    // From here the window's timers tick by themselves: the trend polling
    // and the procedure's wait for the end of the run.
    run.ws->window()->timers().setRealTicks(true);
    ASSERT_TRUE(run.ws->pumpUntil([&] { return run.ws->doc()->recordCount >= 3; }, 10000));
    // The run saved now would carry the step's text.
    EXPECT_EQ(run.ws->window()->Inspection().procedure[InspectionProgress::Local].texts[0],
              QStringLiteral("_ローカル確認"));
    // The operator's MES ends the run; the stop reply completes the handshake
    // and the procedure writes its row and ends.
    ASSERT_TRUE(run.ws->stopRun());
    ASSERT_TRUE(run.ws->pumpUntil([&] { return run.procs().state(P::Local) == 0; }, 5000))
        << run.procs().state(P::Local);
    EXPECT_FALSE(run.ws->window()->timers().isActive(112));
    EXPECT_TRUE(run.ws->boxTexts().isEmpty()) << run.ws->boxTexts().join('\n').toStdString();
    // Masses 4, 28 and 44 are measured; 18 and 32 are not in the recipe.
    EXPECT_GT(vornaValue(db, QStringLiteral("5種/He_トレンド")).toDouble(), 0.0);
    EXPECT_GT(vornaValue(db, QStringLiteral("5種/N2_トレンド")).toDouble(), 0.0);
    EXPECT_GT(vornaValue(db, QStringLiteral("5種/ANY_トレンド")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(vornaValue(db, QStringLiteral("5種/H2O_トレンド")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(vornaValue(db, QStringLiteral("5種/N2_トレンド")).toDouble(), roundedE(run.procs().m_localResults[2]));
}

TEST(InspectionRun, DegasEndsWithTheEndOfItsDegasRun)
{
    InspectionRun run(MeasureDegas);
    run.start();
    run.ws->window()->controlBar()->filButton()->click();
    ASSERT_EQ(run.ws->doc()->FilamentOn, 1);
    ASSERT_TRUE(run.ws->window()->RunCommand(ID_INSPECT_DEGAS));
    ASSERT_EQ(run.procs().state(P::Degas), 10);
    ASSERT_TRUE(run.tick(102));
    EXPECT_EQ(run.ws->doc()->DegasRunning, 1);
    EXPECT_EQ(run.procs().state(P::Degas), 20);
    ASSERT_TRUE(run.tick(102));
    EXPECT_EQ(run.procs().state(P::Degas), 20);
    // The degas run reaches its time.
    run.clock.advance(qint64(run.ws->doc()->DegasProcessingTime + 1) * 1000);
    ASSERT_TRUE(run.ws->pumpUntil([&] { return !run.ws->window()->IsBusy(1); }, 3000));
    ASSERT_TRUE(run.ws->window()->timers().fire(IDT_DEGAS_STEP));
    ASSERT_TRUE(run.ws->pumpUntil([&] { return run.ws->doc()->DegasRunning == 0; }, 5000));
    EXPECT_EQ(run.ws->runControl().m_inspectRunWait, 2);
    ASSERT_TRUE(run.tick(102));
    EXPECT_EQ(run.procs().state(P::Degas), 0);
    EXPECT_EQ(run.ws->runControl().m_inspectRunWait, 0);
    EXPECT_TRUE(run.ws->window()->inspection()->CommandEnabled(ID_INSPECT_LOCAL));
}

TEST(InspectionRun, TpCalibSendsTheResetThenTheCoefficientOfTheMeasuredPressure)
{
    InspectionRun run(MeasureTrend);
    const QString db = run.ws->homeFile(QStringLiteral("Vorna.sqlite"));
    ASSERT_TRUE(makeVornaFixture(db));
    ASSERT_TRUE(WritePrivateProfileString("ACCESS", "FILE", QByteArrayView(toCp932(db)),
                                          run.ws->homeFile(QStringLiteral("ACCESS.INI"))));
    run.start();
    run.ws->window()->runInspectDialog = [](CDlgInspectSettings& d) {
        d.m_values.recipe = {3, 3, -1, -1, -1, -1};
        d.m_values.waitTime = {0, 0, 0, 0, 0, 0};
        return 1;
    };
    ASSERT_TRUE(run.ws->window()->RunCommand(ID_INSPECT_TP_CALIB));
    ASSERT_EQ(run.procs().state(P::TpCalib), 10);
    const auto until = [&](int state) {
        for (int i = 0; i < 40 && run.procs().state(P::TpCalib) != state; ++i) {
            run.ws->window()->OnUpdateFilMesButtons();
            if (!run.tick(104))
                return false;
        }
        return run.procs().state(P::TpCalib) == state;
    };
    // One measurement: its records, then the operator's stop.
    const auto measure = [&](int waiting) {
        run.ws->window()->timers().setRealTicks(true);
        const quint32 before = run.ws->doc()->RecordCount();
        const bool records = run.ws->pumpUntil([&] { return run.ws->doc()->RecordCount() >= before + 2; }, 10000);
        const bool stopped = run.ws->stopRun();
        const bool on = run.ws->pumpUntil([&] { return run.procs().state(P::TpCalib) != waiting; }, 5000);
        run.ws->window()->timers().setRealTicks(false);
        return records && stopped && on;
    };
    const qsizetype sentBefore = run.ws->simulator().commands(1).size();
    ASSERT_TRUE(until(70));
    ASSERT_TRUE(measure(70));
    ASSERT_TRUE(until(100));
    const double measured = run.procs().m_measuredTotalPressure;
    EXPECT_GT(measured, 0.0);
    const QList<QByteArray> sent = run.ws->simulator().commands(1).mid(sentBefore);
    QList<QByteArray> co;
    for (const QByteArray& c : sent)
        if (c.startsWith("CO"))
            co << c;
    const std::optional<QByteArray> expected = tpCoefficientCommand(run.ws->doc()->HeadFamily, measured);
    ASSERT_GE(co.size(), 1);
    EXPECT_EQ(co[0], QByteArray("CO1005"));
    if (expected) {
        ASSERT_EQ(co.size(), 2);
        EXPECT_EQ(co[1], *expected);
        EXPECT_EQ(vornaValue(db, QStringLiteral("全圧値補正_CO値")).toLongLong(), expected->mid(2).toLongLong());
    } else {
        EXPECT_EQ(co.size(), 1);
        EXPECT_EQ(run.ws->boxCount(QStringLiteral("全圧補正係数が範囲外のため送信しません。")), 1);
    }
    EXPECT_DOUBLE_EQ(vornaValue(db, QStringLiteral("全圧補正_初期TP値")).toDouble(), roundedE(measured));
    EXPECT_GT(vornaValue(db, QStringLiteral("全圧補正_IG指示値")).toDouble(), 0.0);
    // The prompt of waiting time 0, then the second measurement.
    ASSERT_TRUE(until(150));
    ASSERT_TRUE(measure(150));
    ASSERT_TRUE(until(0));
    EXPECT_DOUBLE_EQ(vornaValue(db, QStringLiteral("全圧値補正_TP値")).toDouble(),
                     roundedE(run.procs().m_measuredTotalPressure));
}

} // namespace
