// The event table of the two boards: every event against the fake library,
// the version-2 outputs with both polarities of the digital outputs, and the
// board-1 zero cases.
#include "board_rig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ztx;

namespace {

using E = AnalogOutEvent;

// 0 V on a DA16-8, the code of each status level.
constexpr int kZeroCode = 32768;
int statusCode(int level)
{
    return boardOutputCode(AioBoardType::DA16_8, statusVolts(level));
}

struct Version2Case
{
    const char* name;
    E event;
    int sensor; // 0: no document
    int mode;
    bool filamentOn;
    std::vector<int> zeroed; // library channels set to 0 V
    int do0, do1, status;    // -1: not driven
};

const Version2Case kVersion2Cases[] = {
    {"connected", E::Connected, 1, MeasureTrend, false, {}, 0, 0, 2},
    {"connect failed", E::ConnectFailed, 0, 0, false, {0, 2}, 0, 1, 1},
    {"filament on", E::FilamentOn, 1, MeasureTrend, true, {}, 0, 0, 3},
    {"filament on in Scan", E::FilamentOn, 1, MeasureScan, true, {}, -1, -1, -1},
    {"filament off", E::FilamentOff, 1, MeasureTrend, false, {}, 0, 0, 2},
    {"FIL button, filament on", E::FilButton, 1, MeasureTrend, true, {}, 0, 0, 3},
    {"FIL button, filament off", E::FilButton, 1, MeasureTrend, false, {}, 0, 0, 2},
    {"FIL button in Scan", E::FilButton, 1, MeasureScan, true, {}, -1, -1, -1},
    {"start", E::StartAccepted, 1, MeasureTrend, true, {}, 1, 0, 4},
    {"stop command", E::StopCommand, 1, MeasureTrend, true, {0, 2}, 0, 0, 3},
    {"stop command in Scan", E::StopCommand, 1, MeasureScan, true, {}, -1, -1, -1},
    {"stop reply", E::StopReply, 1, MeasureTrend, true, {0, 2}, -1, -1, -1},
    {"stop reply in Scan", E::StopReply, 1, MeasureScan, true, {0, 2}, -1, -1, -1},
    {"stop reply after a stop", E::StopReplyAfterStop, 1, MeasureTrend, true, {0, 2}, 0, 0, 3},
    {"stop reply after a stop in Scan", E::StopReplyAfterStop, 1, MeasureScan, true, {0, 2}, -1, -1, -1},
    {"Local or Remote", E::LocalRemoteMode, 1, MeasureTrend, true, {}, 0, 0, 3},
    {"Local or Remote in Scan", E::LocalRemoteMode, 1, MeasureScan, true, {}, -1, -1, -1},
    {"abort", E::RunAborted, 1, MeasureTrend, true, {0, 2}, 0, 1, 1},
    {"abort in Scan", E::RunAborted, 1, MeasureScan, true, {}, -1, -1, -1},
    {"communication error", E::CommError, 1, MeasureTrend, true, {0, 2}, 0, 1, 1},
    {"communication error in Scan", E::CommError, 1, MeasureScan, true, {}, -1, -1, -1},
    {"window destroyed", E::WindowDestroyed, 1, MeasureScan, false, {0, 2}, 0, 0, 0},
    {"document closed", E::DocumentClosed, 1, MeasureScan, false, {0, 2}, -1, -1, -1},
    {"save question", E::SaveQuestion, 1, MeasureScan, false, {0, 2}, -1, -1, -1},
    {"program end", E::ProgramEnd, 0, 0, false, {0, 1, 2, 3}, 0, 0, 0},
    {"sensor 2 is not the version-2 sensor", E::RunAborted, 2, MeasureTrend, true, {}, -1, -1, -1},
    {"sensor 2 connected", E::Connected, 2, MeasureTrend, true, {}, -1, -1, -1},
};

QStringList expectedCalls(const Version2Case& c, int polarity)
{
    QStringList out;
    for (int k : c.zeroed)
        out << QStringLiteral("AioSingleAo 1 %1 %2").arg(k).arg(kZeroCode);
    if (c.do0 >= 0)
        out << QStringLiteral("AioOutputDoBit 1 0 %1").arg(applyPolarity(polarity, c.do0));
    if (c.do1 >= 0)
        out << QStringLiteral("AioOutputDoBit 1 1 %1").arg(applyPolarity(polarity, c.do1));
    if (c.status >= 0)
        out << QStringLiteral("AioSingleAo 1 4 %1").arg(statusCode(c.status));
    return out;
}

} // namespace

TEST(AnalogEvents, VersionTwoRowsWithBothPolarities)
{
    for (int polarity : {1, 0}) {
        for (const Version2Case& c : kVersion2Cases) {
            BoardRig rig;
            rig.app->analogOut.channels[0] = {1, 28};
            rig.app->analogOut.channels[2] = {1, 44};
            rig.fake.home.write("AnalogOut2.INI",
                                QStringLiteral("[Ch1]\r\nOutFlag=1\r\nOutMassNo=28\r\n[Ch3]\r\nOutFlag=1\r\n"
                                               "[DegitalOutput]\r\nSignalStatic=%1\r\nSignalError=%1\r\n")
                                    .arg(polarity)
                                    .toLatin1());
            rig.start(false, true);
            ASSERT_EQ(rig.app->AnaOut2Ready, 1);
            const CPendrixZTXDoc* doc = nullptr;
            if (c.sensor) {
                RecipeRecord r = boardTrendRecipe({28, 44});
                r.mode = qint8(c.mode);
                CPendrixZTXDoc& d = rig.connect(c.sensor, r);
                d.FilamentOn = c.filamentOn ? 1 : 0;
                doc = &d;
            }
            rig.fake.clear();
            rig.boards->Version2Event(c.event, doc);
            EXPECT_EQ(rig.fake.calls(), expectedCalls(c, polarity)) << c.name << ", polarity " << polarity;
            if (c.do0 >= 0)
                EXPECT_EQ(rig.boards->board2().DoMeasuringState, c.do0) << c.name;
            if (c.do1 >= 0)
                EXPECT_EQ(rig.boards->board2().DoErrorState, c.do1) << c.name;
        }
    }
}

TEST(AnalogEvents, VersionTwoActsOnlyWhileEnabledAndItsOptionIsOn)
{
    BoardRig rig;
    rig.fake.setResetResult(1);
    rig.start(false, true);
    ASSERT_EQ(rig.app->AnaOut2Ready, 0);
    CPendrixZTXDoc& doc = rig.connect(1, boardTrendRecipe({28}));
    rig.fake.clear();
    rig.boards->Version2Event(E::RunAborted, &doc);
    rig.boards->OutputLogPressure(0, 1e-9f);
    EXPECT_TRUE(rig.fake.calls().isEmpty());
}

TEST(AnalogEvents, NewTrendRecordsGoToTheOnChannelsOnly)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut2.INI", "[Ch2]\r\nOutFlag=1\r\n");
    rig.start(false, true);
    rig.fake.clear();
    rig.boards->OutputLogPressure(0, 1e-9f); // off
    rig.boards->OutputLogPressure(1, 1e-10f);
    rig.boards->OutputLogPressure(4, 1e-10f); // no such output
    rig.boards->OutputLogPressure(-1, 1e-10f);
    EXPECT_EQ(rig.fake.calls(), QStringList{"AioSingleAo 1 1 49151"});
}

TEST(AnalogEvents, BoardOneZeroCases)
{
    struct Case
    {
        E event;
        bool inTrend, inScan;
    };
    const Case cases[] = {
        {E::Connected, false, false},       {E::ConnectFailed, false, false}, {E::FilamentOn, false, false},
        {E::FilamentOff, false, false},     {E::FilButton, false, false},     {E::StartAccepted, false, false},
        {E::StopCommand, true, false},      {E::StopReply, true, false},      {E::StopReplyAfterStop, true, false},
        {E::LocalRemoteMode, false, false}, {E::RunAborted, true, true},      {E::CommError, true, false},
        {E::WindowDestroyed, false, false}, {E::DocumentClosed, true, true},  {E::SaveQuestion, true, false},
    };
    for (const Case& c : cases) {
        for (int mode : {int(MeasureTrend), int(MeasureScan)}) {
            BoardRig rig;
            rig.fake.home.write("AnalogOut.INI", "[Sensor3]\r\nOutFlag=1\r\nOutCHNo=2\r\n");
            rig.start(true, false);
            RecipeRecord r = boardTrendRecipe({28});
            r.mode = qint8(mode);
            CPendrixZTXDoc& doc = rig.connect(3, r);
            rig.fake.clear();
            rig.boards->Version2Event(c.event, &doc);
            const bool zero = mode == MeasureTrend ? c.inTrend : c.inScan;
            EXPECT_EQ(rig.fake.calls(), zero ? QStringList{"AioSingleAo 1 1 32768"} : QStringList())
                << int(c.event) << " mode " << mode;
        }
    }
}

TEST(AnalogEvents, BoardOneNeedsItsOptionTheSensorsOutputAndAChannelOfTheBoard)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut.INI",
                        "[Sensor1]\r\nOutFlag=0\r\nOutCHNo=1\r\n[Sensor2]\r\nOutFlag=1\r\nOutCHNo=7\r\n"
                        "[Sensor20]\r\nOutFlag=1\r\nOutCHNo=0\r\n[Sensor4]\r\nOutFlag=1\r\nOutCHNo=4\r\n");
    rig.start(true, false);
    rig.fake.clear();
    for (int n : {1, 2, 20, 33, 0, -1}) {
        rig.boards->OutputPressure(n, 1e-6f);
        rig.boards->OutputZero(n);
    }
    EXPECT_TRUE(rig.fake.calls().isEmpty()) << rig.fake.calls().join(", ").toStdString();
    rig.boards->OutputPressure(4, 1e-6f);
    EXPECT_EQ(rig.fake.calls(), QStringList{"AioSingleAo 1 3 36044"});
    rig.app->AnaOutFlag = 0;
    rig.fake.clear();
    rig.boards->OutputPressure(4, 1e-6f);
    EXPECT_TRUE(rig.fake.calls().isEmpty());
}

TEST(AnalogEvents, DigitalInputsAreActiveOnlyAtTheLogicalStateOne)
{
    BoardRig rig;
    rig.fake.home.write("AnalogOut2.INI", "[DegitalInput]\r\nSignalFilRf=0\r\nSignalMes=1\r\n");
    rig.start(false, true);
    struct Case
    {
        int level;
        bool filRf, mes; // input 0 Low, input 1 High
    };
    const Case cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
    for (const Case& c : cases) {
        rig.fake.setInput(0, c.level);
        rig.fake.setInput(1, c.level);
        EXPECT_EQ(rig.boards->InputDiBit(0), c.filRf) << c.level;
        EXPECT_EQ(rig.boards->InputDiBit(1), c.mes) << c.level;
    }
    EXPECT_FALSE(rig.boards->InputDiBit(2));
}

TEST(AnalogEvents, TheConnectionsRequestsAreRowsOfTheTable)
{
    EXPECT_EQ(connectionRowEvent(false, false, false, 2), E::Connected);
    EXPECT_EQ(connectionRowEvent(true, false, true, 1), E::ConnectFailed);
    EXPECT_EQ(connectionRowEvent(false, true, false, 4), E::StartAccepted);
    EXPECT_EQ(connectionRowEvent(true, false, false, 3), E::StopCommand);
    EXPECT_EQ(connectionRowEvent(true, true, true, 9), std::nullopt);
}
