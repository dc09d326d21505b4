// A Trend run of sensor 1 against the simulator with both analog output
// boards on the fake board library: the library's call log shows what the
// boards were driven with at the start, on every record and after the stop.
#include "workstation.h"

#include "frames/command_ids.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QStringList callLog(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

int indexOf(const QStringList& log, const QString& call, int from = 0)
{
    return int(log.indexOf(call, from));
}

} // namespace

TEST(AnalogBoardsRun, TrendRunDrivesBothBoardsFromStartToStop)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend); // masses 4, 28, 44 in [A]
    options.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3.2e-11"};
    options.analogOutIni = "[Sensor1]\r\nOutFlag=1\r\nOutCHNo=2\r\nOutMassNo=28\r\nOutRange=-6\r\n";
    options.analogOut2Ini = "[Ch1]\r\nOutFlag=1\r\nOutMassNo=28\r\n"
                            "[DegitalOutput]\r\nSignalStatic=1\r\nSignalError=1\r\n";
    e2e::Workstation ws(options);
    const QString logPath = ws.homeFile(QStringLiteral("caio-calls.log"));
    qputenv("ZTX_FAKEAIO_LOG", logPath.toLocal8Bit());
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_EQ(ws.app().AnaOut2Ready, 1);
    // With the version-2 board the sensor comes up in automatic Remote
    // operation, FIL disabled: the operator takes it to Local on the
    // window's Mode bar first.
    ASSERT_EQ(ws.doc()->RemoteMode, 1);
    EXPECT_FALSE(ws.window()->controlBar()->filButton()->isEnabled());
    QAction* local = ws.window()->barAction(ID_LOCAL_MODE);
    ASSERT_NE(local, nullptr);
    ASSERT_TRUE(ws.pumpUntil([&] { return local->isEnabled(); }, 2000));
    local->trigger();
    ASSERT_EQ(ws.doc()->RemoteMode, 0);

    ASSERT_TRUE(ws.startRun());
    ws.pumpFor(3500);
    ASSERT_TRUE(ws.stopRun());
    qunsetenv("ZTX_FAKEAIO_LOG");

    const QStringList log = callLog(logPath);
    ASSERT_FALSE(log.isEmpty());
    // Connected: both outputs inactive, status 2 (2 V).
    const int connected = indexOf(log, "AioSingleAo 1 4 39321");
    ASSERT_GE(connected, 0) << log.join(", ").toStdString();
    // The start: the measuring output active and status 4 (4 V).
    const int measuring = indexOf(log, "AioOutputDoBit 1 0 1", connected);
    ASSERT_GT(measuring, connected);
    EXPECT_EQ(log.value(measuring + 1), QStringLiteral("AioOutputDoBit 1 1 0"));
    EXPECT_EQ(log.value(measuring + 2), QStringLiteral("AioSingleAo 1 4 45874"));

    // Each record: mass 28 at 1.5e-9 A on board-1 output 2 (range -6: 0.0015 V)
    // and on version-2 CH1 (log scale: 6.176 V).
    const int records = int(ws.doc()->RecordCount());
    ASSERT_GE(records, 2);
    EXPECT_EQ(int(log.count(QStringLiteral("AioSingleAo 1 1 32772"))), records);
    EXPECT_EQ(int(log.count(QStringLiteral("AioSingleAo 1 0 53005"))), records);

    // After the stop reply: both outputs at 0 V, status 3, both digital outputs inactive.
    const int lastRecord = int(log.lastIndexOf(QStringLiteral("AioSingleAo 1 1 32772")));
    const QStringList after = log.mid(lastRecord + 1);
    EXPECT_TRUE(after.contains(QStringLiteral("AioSingleAo 1 1 32768")));
    EXPECT_TRUE(after.contains(QStringLiteral("AioSingleAo 1 0 32768")));
    EXPECT_EQ(after.filter(QStringLiteral("AioSingleAo 1 4 ")).last(), QStringLiteral("AioSingleAo 1 4 42598"));
    EXPECT_EQ(after.filter(QStringLiteral("AioOutputDoBit 1 0 ")).last(), QStringLiteral("AioOutputDoBit 1 0 0"));
    EXPECT_EQ(after.filter(QStringLiteral("AioOutputDoBit 1 1 ")).last(), QStringLiteral("AioOutputDoBit 1 1 0"));
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}

TEST(AnalogBoardsRun, ARefusedStartSendsNothingToTheSensor)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = {"noise 0"};
    // Board 1 outputs mass 18, which the recipe does not measure.
    options.analogOutIni = "[Sensor1]\r\nOutFlag=1\r\nOutCHNo=1\r\nOutMassNo=18\r\n";
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    // FIL, then MES on the window, as the operator starts a run: the start
    // is refused before anything goes to the sensor.
    EXPECT_FALSE(ws.startRun());
    ws.pumpFor(500);
    EXPECT_TRUE(ws.doc()->FilamentOn);
    EXPECT_FALSE(ws.doc()->Measuring);
    EXPECT_FALSE(ws.window()->controlBar()->mesButton()->isChecked());
    EXPECT_EQ(ws.simulator().count(1, "ST"), 0);
    EXPECT_EQ(ws.boxCount(QStringLiteral("Analog output setting conditions are not correct. Stop measurement. \nTo "
                                         "execute measurement, set the analog output conditions correctly or switch "
                                         "off the analog output.")),
              1)
        << ws.boxTexts().join(" / ").toStdString();
}
