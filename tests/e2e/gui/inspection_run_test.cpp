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

#include "inspection/gui/dlg_inspect_para_result.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

struct InspectionRun
{
    explicit InspectionRun(int mode, const std::function<void(e2e::Workstation::Options&)>& more = nullptr)
    {
        e2e::Workstation::Options options;
        options.recipe = e2e::recipeFor(mode);
        if (more)
            more(options);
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

// PARAMETER on a model at type index 7: the simulator receives "CM0", the
// three unused readouts, the 128 commands and "CM2" in this order; the
// lines show the values it answered; the window keeps serving its events
// while the readout runs within its tick.
TEST(InspectionRun, ParameterReadsTheLongListAndShowsTheSensorsValues)
{
    InspectionRun run(MeasureTrend, [](e2e::Workstation::Options& o) {
        o.sensorTypeRow = kLongParameterListType;
        o.simulatorScript = {"sensor 1 parameter DP501 250", "sensor 1 parameter DP578 200",
                             "sensor 1 parameter DP611 201",
                             // Replies that take a moment, so every exchange waits with events served.
                             "sensor 1 delay 3"};
    });
    run.start();
    // The data folder as a first run leaves it.
    ASSERT_TRUE(QDir().mkpath(run.ws->app().SaveFolder(1)));
    ASSERT_EQ(run.ws->doc()->SensorType, kLongParameterListType);
    ASSERT_TRUE(run.ws->window()->RunCommand(ID_INSPECT_PARAMETER));
    ASSERT_EQ(run.procs().state(P::Parameter), 10);
    ASSERT_TRUE(run.tick(114));
    ASSERT_EQ(run.procs().state(P::Parameter), 20);
    const qsizetype sentBefore = run.ws->simulator().commands(1).size();
    int served = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++served; });
    beat.start(0);
    QElapsedTimer took;
    took.start();
    ASSERT_TRUE(run.tick(114));
    const qint64 ms = took.elapsed();
    beat.stop();
    std::printf("the readout of 133 exchanges took %lld ms; a zero-interval timer fired %d times meanwhile\n",
                static_cast<long long>(ms), served);
    EXPECT_GT(served, 0);
    ASSERT_EQ(run.procs().state(P::Parameter), 30);

    QList<QByteArray> expected{"CM0", "DP1", "DP2", "DP3"};
    for (const QByteArray& c : parameterCommands(kLongParameterListType))
        expected << c;
    expected << "CM2";
    QList<QByteArray> sent;
    for (const QByteArray& c : run.ws->simulator().commands(1).mid(sentBefore))
        if (c.startsWith("CM") || c.startsWith("DP"))
            sent << c;
    EXPECT_EQ(sent, expected);

    CDlgInspectParaResult* result = run.ws->window()->inspectReadoutResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->list()->count(), 128);
    EXPECT_EQ(result->list()->item(0)->text(), QStringLiteral("DP501 =   250 : NG"));
    EXPECT_EQ(result->list()->item(63)->text(), QStringLiteral("DP578 =   200 : OK"));
    EXPECT_EQ(result->list()->item(72)->text(), QStringLiteral("DP611 =   201 : NG"));
    // The others hold the sensor's ordinary values, all below the limit.
    for (int i : {1, 40, 64, 127}) {
        const QString line = result->list()->item(i)->text();
        EXPECT_TRUE(line.endsWith(QStringLiteral(" : OK"))) << line.toStdString();
        EXPECT_GT(line.section(QLatin1Char('='), 1).section(QLatin1Char(':'), 0, 0).trimmed().toInt(), 0);
    }

    ASSERT_TRUE(run.tick(114));
    EXPECT_EQ(run.procs().state(P::Parameter), 0);
    const QDir data(run.ws->app().SaveFolder(1));
    const QStringList logs = data.entryList({QStringLiteral("S1_*_パラメータ.log")}, QDir::Files);
    ASSERT_EQ(logs.size(), 1) << data.path().toStdString();
    QFile log(data.filePath(logs[0]));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.startsWith("DP501\r\n\r\n")) << text.left(20).constData();
    EXPECT_TRUE(text.contains("DP678\r\n\r\n"));
    EXPECT_TRUE(run.ws->boxTexts().isEmpty()) << run.ws->boxTexts().join('\n').toStdString();
    delete result;
}

} // namespace
