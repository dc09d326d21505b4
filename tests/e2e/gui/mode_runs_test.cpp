// Every measurement mode from FIL on through a completed stop against the
// simulator, and the records the document kept of what the simulator sent.
#include "workstation.h"

#include "measure/run_timers.h"
#include "platform/clock.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace ztx;

namespace {

// What the simulator reports, without scatter.
const QStringList kCurrents = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3.2e-11",
                               "total-pressure 3e-4"};

e2e::Workstation::Options optionsFor(int mode)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(mode);
    options.simulatorScript = kCurrents;
    return options;
}

// The commands after the connection: those from FIL on.
QList<QByteArray> fromFil(const QList<QByteArray>& all)
{
    const qsizetype at = all.lastIndexOf("F1");
    return at < 0 ? QList<QByteArray>() : all.mid(at);
}

} // namespace

TEST(ModeRuns, ScanRecordsTheSpectrumTheSimulatorSends)
{
    e2e::Workstation::Options options = optionsFor(MeasureScan);
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.runUntil([&] { return ws.doc()->RecordCount() >= 2; }, 5000));

    CPendrixZTXDoc& doc = *ws.doc();
    ASSERT_GE(doc.RecordCount(), 2u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        const CZTXData& r = doc.records[i];
        ASSERT_GE(r.values.size(), 50u);
        // Value k of a scan record is mass 1 + k.
        EXPECT_FLOAT_EQ(r.values[3], 2.5e-10f);
        EXPECT_FLOAT_EQ(r.values[27], 1.5e-9f);
        EXPECT_FLOAT_EQ(r.values[43], 3.2e-11f);
    }
    EXPECT_FLOAT_EQ(doc.LatestScan[28], 1.5e-9f);
    EXPECT_EQ(ws.simulator().count(1, "RD"), int(doc.RecordCount()));
    const QList<QByteArray> cycle = fromFil(ws.simulator().commands(1));
    ASSERT_GE(cycle.size(), 5);
    EXPECT_EQ(cycle.mid(0, 4), (QList<QByteArray>{"F1", "R1", "S1", "ST"}));
    EXPECT_EQ(cycle.last(), "SP");
    EXPECT_EQ(ws.runEnds().runsEnded, 1);
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(ModeRuns, HeLeakTestRecordsItsChannels)
{
    e2e::Workstation::Options options = optionsFor(MeasureHeLeak);
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.runUntil([&] { return ws.doc()->RecordCount() >= 2; }, 15000));

    CPendrixZTXDoc& doc = *ws.doc();
    ASSERT_GE(doc.RecordCount(), 2u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        EXPECT_FLOAT_EQ(doc.records[i].values[0], 2.5e-10f);
        EXPECT_FLOAT_EQ(doc.records[i].values[1], 1.5e-9f);
    }
    EXPECT_TRUE(ws.simulator().commands(1).contains("MO6"));
    EXPECT_EQ(fromFil(ws.simulator().commands(1)).last(), "SP");
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(ModeRuns, AnalogAssemblesSweepsWithTheirPeaksWhereTheDacTableSaysAndStartsAgain)
{
    e2e::Workstation::Options options = optionsFor(MeasureAnalog);
    // Each completed sweep is kept (and saved) before the next one begins.
    options.recipe.dataSaveMode = SaveAuto;
    options.simulatorScript = {"noise 0"};
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.startRun());
    EXPECT_EQ(ws.window()->timers().interval(IDT_ANALOG), 100u);
    EXPECT_TRUE(ws.pumpUntil([&] { return ws.doc()->sweepCounter >= 3; }, 5000));
    ASSERT_TRUE(ws.stopRun());

    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_GE(doc.sweepCounter, 3);
    // The sweep covers DAC 20..79 (masses 1 to 3); the hydrogen peak of
    // mass 2 stands at its DAC table entry.
    const int peakAt = doc.calibration[2].dac;
    ASSERT_GT(peakAt, 20);
    const auto& sweep = doc.displaySweep.point;
    const auto first = sweep.begin() + 20;
    const auto last = sweep.begin() + 80;
    const int maxAt = int(std::max_element(first, last) - sweep.begin());
    EXPECT_NEAR(maxAt, peakAt, 2);
    EXPECT_GT(sweep[size_t(maxAt)], 0.0f);
    EXPECT_EQ(fromFil(ws.simulator().commands(1)).last(), "SP");
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(ModeRuns, CalibrationAsksForThePressureSwitchesToTheFaradayCupAndRecordsIonCurrentAndPressure)
{
    e2e::Workstation::Options options = optionsFor(MeasureCalibration);
    options.collector = 0;
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ws.boxes().script({IDYES});
    ASSERT_TRUE(ws.startRun());
    ASSERT_EQ(ws.boxTexts(), QStringList{"Sensor pressure is higher than 1e-5Pa?"});
    EXPECT_EQ(ws.boxes().calls()[0].caption, "Confirm");
    // The first request waits for the settle time; the test does not.
    EXPECT_EQ(ws.window()->timers().interval(IDT_CALIB), 3000u);
    for (int i = 0; i < 3; ++i) {
        const quint32 before = ws.doc()->RecordCount();
        ASSERT_TRUE(ws.window()->timers().fire(IDT_CALIB));
        ASSERT_TRUE(ws.pumpUntil([&] { return ws.doc()->RecordCount() > before; }, 3000));
    }
    ASSERT_TRUE(ws.stopRun());

    CPendrixZTXDoc& doc = *ws.doc();
    ASSERT_EQ(doc.RecordCount(), 3u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        EXPECT_FLOAT_EQ(doc.records[i].values[0], 1.5e-9f);
        EXPECT_FLOAT_EQ(doc.records[i].values[1], 3e-4f);
    }
    const QList<QByteArray> cycle = fromFil(ws.simulator().commands(1));
    EXPECT_EQ(cycle.mid(0, 5), (QList<QByteArray>{"F1", "R1", "S1", "SF", "ST"}));
    EXPECT_EQ(cycle.last(), "SP");
    EXPECT_EQ(ws.boxTexts().size(), 1);
}

TEST(ModeRuns, DegasSwitchesThePowersOffRunsAndEndsThirtySecondsAfterStop)
{
    ManualClock clock(CTime(2024, 3, 15, 9, 0, 0));
    ScopedClockOverride useClock(clock);
    e2e::Workstation::Options options = optionsFor(MeasureDegas);
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    // Only the test ticks the degas step, on its own clock.
    ws.window()->timers().setRealTicks(false);
    RunControl& rc = ws.runControl();
    CPendrixZTXDoc& doc = *ws.doc();

    rc.OnFilButton();
    ASSERT_EQ(doc.FilamentOn, 1);
    rc.DegasStartStop();
    ASSERT_EQ(doc.DegasRunning, 1);
    EXPECT_EQ(doc.DegasProcessingTime, 600);
    EXPECT_EQ(ws.window()->timers().interval(IDT_DEGAS_STEP), 1000u);

    for (int step = 0; step < 3; ++step) {
        // The sensor's emission follows its power within seconds of its own.
        ws.pumpFor(300);
        clock.advance(1000);
        ASSERT_TRUE(ws.window()->timers().fire(IDT_DEGAS_STEP));
        ASSERT_TRUE(ws.pumpUntil([&] { return !ws.window()->IsBusy(1); }, 3000));
    }
    EXPECT_EQ(doc.DegasPower, 20);
    EXPECT_GT(doc.EmissionCurrent, 0.0f);

    clock.advance(60000);
    rc.DegasStartStop();
    EXPECT_EQ(doc.DegasProcessingTime, 63 + 30);
    clock.advance(29000);
    ASSERT_TRUE(ws.window()->timers().fire(IDT_DEGAS_STEP));
    EXPECT_EQ(doc.DegasRunning, 1);
    clock.advance(1000);
    ASSERT_TRUE(ws.window()->timers().fire(IDT_DEGAS_STEP));
    EXPECT_EQ(doc.DegasRunning, 0);
    EXPECT_EQ(doc.runStartTime, 0);
    EXPECT_FALSE(ws.window()->timers().isActive(IDT_DEGAS_STEP));
    // The Start/Stop button of the window's degas panel.
    auto* button = qobject_cast<QPushButton*>(ws.window()->view()->control(1029));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Start");
    EXPECT_EQ(ws.boxTexts(), QStringList{"Degas was stopped."});

    const QList<QByteArray> cycle = fromFil(ws.simulator().commands(1));
    const QList<QByteArray> expected{"F1",  "R1",    "S1",    "F0",    "R0",    "S0",
                                     "DM1", "DG020", "DG020", "DG020", "DG000", "F0"};
    EXPECT_EQ(cycle, expected);
}
