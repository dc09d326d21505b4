// A Trend run of sensor 1 on the SEM against ztx-sensorsim with the automatic
// He sensitivity calibration on: the wall clock is put at 03:20 of a fixed
// day, so start hour 3 starts a pass on the first frames; the simulator's He
// current follows the SEM setting, the pass steps it once, ends normally and
// leaves its entry in the document and in SEMADJ1.TXT.
#include "workstation.h"

#include "measure/he_history.h"
#include "platform/clock.h"
#include "settings/he_proof_settings.h"

#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The local wall clock moved to a chosen moment, the tick left running as
// the operating system's, so the run paces itself in real time.
class ShiftedClock : public ClockSource
{
public:
    ShiftedClock(const ClockSource& real, CTime at)
        : real_(real), offsetMs_(at.GetTime() * 1000 - real.currentMSecsSinceEpoch())
    {
    }
    qint64 currentMSecsSinceEpoch() const override { return real_.currentMSecsSinceEpoch() + offsetMs_; }
    quint32 tickCount() const override { return real_.tickCount(); }

private:
    const ClockSource& real_;
    qint64 offsetMs_;
};

// The He current of the simulator at a setting of 50 on the SEM: the gas is
// only He, so the signal is its pressure (plus the floor of 1e-4 of the
// total and 1e-11); FC factor 1e-7 A/Pa, gain 1e5 x 10^((50-100)/200).
double heliumPascalsFor(double amps)
{
    const double gain = 1e5 * std::pow(10.0, -50.0 / 200.0);
    return (amps / (1e-7 * gain) - 1e-11) / (1.0 + 1e-4);
}

} // namespace

TEST(HeCalibrationRun, AStartHourRunsAPassThatStepsTheSemAndRecordsANormalEnd)
{
    const ClockSource& real = clockSource();
    ShiftedClock shifted(real, CTime(2026, 5, 14, 3, 20, 0));
    ScopedClockOverride clock(shifted);

    // Only mass 4, at the fastest speed: the settle time is 50 ms.
    RecipeRecord recipe = e2e::recipeFor(MeasureTrend);
    for (int k = 1; k < kRecipeChannels; ++k)
        recipe.channelOn[k] = 0;
    recipe.speedIndex = 0;
    recipe.trendUnitY = 0;

    // One day counted: the target is 1e-8 x 0.9997805. The He current starts
    // 0.8 % above it; one step down (1.16 %) crosses it and is the nearer.
    const double target = double(heTargetCurrent(1.0e-8f, 1));
    QStringList script = {"noise 0"};
    for (const int m : {2, 18, 28, 32, 40, 44})
        script << QStringLiteral("pressure %1 0").arg(m);
    script << QStringLiteral("pressure 4 %1").arg(heliumPascalsFor(target * 1.008), 0, 'e', 6);

    e2e::Workstation::Options options;
    options.recipe = recipe;
    options.collector = 0;
    options.simulatorScript = script;
    options.sensorSettings = [](SensorSettings& s) { s.SEMHV = 50; };
    options.heProofIni = "[Sensor1]\r\nSemAdjFlag=1\r\nSemAdjTime1=3\r\nSemAdjTime2=10\r\nSemAdjTime3=11\r\n"
                         "SemAdjTime4=12\r\nSemAdjTime5=13\r\nSemAdjTime6=14\r\nInitialIon=1.00E-08\r\n"
                         "SetDate=2026/05/14\r\n";
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    CPendrixZTXDoc& doc = *ws.doc();
    ASSERT_EQ(doc.SemAdjFlag, 1);
    ASSERT_EQ(doc.semHv, 50);

    ASSERT_TRUE(ws.startRun()) << ws.boxTexts().join(" / ").toStdString();
    const bool ended = ws.pumpUntil([&] { return doc.HeCalibState == 2; }, 15000);
    const bool passSeen = ws.simulator().count(1, "SE049") >= 1;
    ASSERT_TRUE(ws.stopRun());
    ASSERT_TRUE(ended) << "pass state " << doc.HeCalibState << ", step " << doc.HeStep << ", measured "
                       << doc.HeCurrentValue << " / " << ws.boxTexts().join(" / ").toStdString();
    EXPECT_TRUE(passSeen);

    // The step and the end's resend of the nearer setting.
    EXPECT_EQ(ws.simulator().count(1, "SE049"), 2);
    EXPECT_EQ(doc.semHv, 49);
    EXPECT_EQ(doc.HeCalibLastHour, 3);
    ASSERT_EQ(doc.HeHistory.count, 1);
    const HeCalibHistoryEntry& e = doc.HeHistory.entry[0];
    EXPECT_STREQ(e.date, "2026/05/14");
    EXPECT_EQ(QByteArray(e.time).left(4), "03:2") << e.time;
    EXPECT_STREQ(e.result, "Normal end");

    QFile file(ws.homeFile(QStringLiteral("SEMADJ1.TXT")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, heHistoryFileBytes(doc.HeHistory));
    EXPECT_TRUE(bytes.contains("\"Normal end\"\r\n")) << bytes.constData();
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
