// The two drivers against the fake board library loaded at run time from the
// test's program folder, read through the library's call log.
#include "board_rig.h"

#include "interfaces/analog_out.h"
#include "interfaces/analog_out2.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

// One driver on the fake library of its own program folder.
template <typename Out>
struct Driver
{
    explicit Driver(FakeBoard::Variant variant = FakeBoard::Variant::Full) : fake(variant) {}
    FakeBoard fake;
    RecordedBoxes boxes;
    AnalogBoardSetting setting;
    Out out{setting, boxes.function()};
};
using Driver1 = Driver<CAnalogOut>;
using Driver2 = Driver<CAnalogOut2>;

const QString kMissing = QStringLiteral("caio.dll call was not. Analog board cannot be used.");

} // namespace

TEST(AnalogDrivers, NoLibraryGivesTheBoxAndNoOutputAndNoExit)
{
    Driver1 d(FakeBoard::Variant::None);
    d.out.Init();
    ASSERT_EQ(d.boxes.boxes.size(), 1u);
    EXPECT_EQ(d.boxes.boxes[0].text, kMissing);
    EXPECT_EQ(d.boxes.boxes[0].caption, QStringLiteral("Error"));
    EXPECT_FALSE(d.out.usable());
    d.out.OutputVolt(5.0f, 1); // does nothing, and does not crash
    d.out.Close();

    Driver2 d2(FakeBoard::Variant::None);
    d2.out.Init();
    ASSERT_EQ(d2.boxes.boxes.size(), 1u);
    EXPECT_EQ(d2.boxes.boxes[0].text, kMissing);
    EXPECT_EQ(d2.out.enabled, 0);
}

TEST(AnalogDrivers, VersionTwoWithoutResetEntryPointIsUnusableAndNeverExits)
{
    Driver2 d(FakeBoard::Variant::WithoutReset);
    d.out.Init();
    ASSERT_EQ(d.boxes.boxes.size(), 1u);
    EXPECT_EQ(d.boxes.boxes[0].text, kMissing);
    EXPECT_EQ(d.out.enabled, 0);
    d.out.OutputVolt(1.0f, 0);
    d.out.OutputDoBit(1, 0, 1);
    d.out.Close();
    EXPECT_TRUE(d.fake.calls().isEmpty()) << d.fake.calls().join(", ").toStdString();
}

TEST(AnalogDrivers, BoardOneDa12SetsTheFourRangesAfterAGoodInit)
{
    Driver1 d;
    d.fake.setType("DA12-4(PCI)");
    d.fake.setBoardId(3);
    d.setting.DeviceName = "AIO003";
    d.out.Init();
    EXPECT_TRUE(d.boxes.boxes.empty());
    EXPECT_EQ(d.setting.BoardId, 3); // written back by AioInit
    EXPECT_EQ(d.fake.calls(), (QStringList{"AioInit AIO003", "AioQueryDeviceName 0", "AioSetAoRange 3 0 50",
                                           "AioSetAoRange 3 1 50", "AioSetAoRange 3 2 50", "AioSetAoRange 3 3 50"}));
    d.fake.clear();
    d.out.SetRange(-6, 2);
    d.out.OutputPressure(5e-6f, 2);
    d.out.OutputVolt(10.0f, 4);
    d.out.OutputVolt(1.0f, 5); // no such output
    d.out.OutputVolt(1.0f, 0);
    d.out.Close();
    d.out.Close();
    EXPECT_EQ(d.fake.calls(), (QStringList{"AioSingleAo 3 1 2047", "AioSingleAo 3 3 4095", "AioExit 3"}));
}

TEST(AnalogDrivers, BoardOneAfterAFailedInitSetsNoRangeAndWritesNothing)
{
    Driver1 d;
    d.fake.setType("DA12-4(PCI)");
    d.fake.setInitResult(7);
    d.out.Init();
    EXPECT_TRUE(d.boxes.boxes.empty());
    EXPECT_TRUE(d.fake.calls("AioSetAoRange").isEmpty());
    d.fake.clear();
    d.out.OutputVolt(5.0f, 1);
    d.out.OutputPressure(1e-6f, 1);
    EXPECT_TRUE(d.fake.calls("AioSingleAo").isEmpty());
    // The library was loaded: its board is closed at the end all the same.
    d.out.Close();
    EXPECT_EQ(d.fake.calls(), QStringList{"AioExit 1"});
}

TEST(AnalogDrivers, BoardOneOfAnotherTypeIsReportedAndWritesCodeZero)
{
    Driver1 d;
    d.fake.setType("AD16-16(PCI)");
    d.out.Init();
    ASSERT_EQ(d.boxes.boxes.size(), 1u);
    EXPECT_EQ(d.boxes.boxes[0].text, QStringLiteral("This analog output board cannot be used."));
    EXPECT_EQ(d.boxes.boxes[0].caption, QStringLiteral("Board Type Error"));
    d.fake.clear();
    d.out.OutputVolt(5.0f, 1);
    EXPECT_EQ(d.fake.calls(), QStringList{"AioSingleAo 1 0 0"});
}

TEST(AnalogDrivers, BoardOneDecadesReachTheLibraryOnChannelNumberMinusOne)
{
    Driver1 d;
    d.out.Init();
    d.fake.clear();
    d.out.SetRange(-6, 1);
    for (float v : {1e-7f, 5e-6f, 1e-5f, 2e-3f, 1e-14f})
        d.out.OutputPressure(v, 1);
    EXPECT_EQ(d.fake.calls(), (QStringList{"AioSingleAo 1 0 33095", "AioSingleAo 1 0 49151", "AioSingleAo 1 0 65535",
                                           "AioSingleAo 1 0 65535", "AioSingleAo 1 0 32768"}));
}

TEST(AnalogDrivers, VersionTwoOfAnotherTypeIsReportedAndStaysEnabled)
{
    Driver2 d;
    d.fake.setType("DA12-4(PCI)");
    d.out.Init();
    ASSERT_EQ(d.boxes.boxes.size(), 1u);
    EXPECT_EQ(d.boxes.boxes[0].caption, QStringLiteral("Board Type Error"));
    EXPECT_EQ(d.out.enabled, 1);
    EXPECT_EQ(d.fake.calls(), (QStringList{"AioInit AIO000", "AioResetDevice 1", "AioQueryDeviceName 0"}));
}

TEST(AnalogDrivers, VersionTwoNeedsBothInitAndReset)
{
    for (int failing = 0; failing < 2; ++failing) {
        Driver2 d;
        if (failing == 0)
            d.fake.setInitResult(1);
        else
            d.fake.setResetResult(-3);
        d.out.Init();
        EXPECT_EQ(d.out.enabled, 0) << failing;
        EXPECT_TRUE(d.boxes.boxes.empty());
        d.fake.clear();
        d.out.OutputVolt(5.0f, 0);
        d.out.OutputStatus(2, 4);
        EXPECT_EQ(d.out.InputDiBit(1, 0), 0);
        d.out.Close();
        EXPECT_TRUE(d.fake.calls().isEmpty()) << d.fake.calls().join(", ").toStdString();
    }
}

TEST(AnalogDrivers, VersionTwoOutputsStatusAndDigitalLines)
{
    Driver2 d;
    d.out.Init();
    d.fake.clear();
    d.out.OutputLogPressure(1e-14f, 0);
    d.out.OutputLogPressure(1e-10f, 1);
    d.out.OutputLogPressure(1e-5f, 2);
    d.out.OutputLogPressure(1e-5f, 4); // no log output on the status channel
    d.out.OutputStatus(5, 4);
    d.out.OutputStatus(3, 4);
    d.out.OutputStatus(3, 3); // only channel 4 carries the status
    d.out.OutputDoBit(0, 0, 1);
    d.out.OutputDoBit(1, 1, 1);
    d.out.OutputDoBit(0, 1, 2);
    EXPECT_EQ(d.fake.calls(), (QStringList{"AioSingleAo 1 0 36044", "AioSingleAo 1 1 49151", "AioSingleAo 1 2 65535",
                                           "AioSingleAo 1 4 32768", "AioSingleAo 1 4 42598", "AioOutputDoBit 1 0 0",
                                           "AioOutputDoBit 1 1 1", "AioOutputDoBit 1 1 2"}));
    d.out.Close();
    EXPECT_EQ(d.fake.calls().last(), QStringLiteral("AioExit 1"));
}

TEST(AnalogDrivers, DigitalInputsUnderBothPolarities)
{
    Driver2 d;
    d.out.Init();
    struct Case
    {
        int level, low, high;
    };
    const Case cases[] = {{0, 1, 0}, {1, 0, 1}, {2, 2, 2}};
    for (const Case& c : cases) {
        d.fake.setInput(1, c.level);
        EXPECT_EQ(d.out.InputDiBit(0, 1), c.low) << c.level;
        EXPECT_EQ(d.out.InputDiBit(1, 1), c.high) << c.level;
    }
}

TEST(AnalogDrivers, TextsWithoutTerminatorAreNeverReadPast)
{
    Driver2 d;
    d.fake.setUnterminatedTexts(true);
    d.out.Init();
    EXPECT_EQ(d.out.deviceType.size(), kAioTextSize - 1);
    EXPECT_TRUE(d.out.deviceType.startsWith("DA16-8(LPCI)L"));
    EXPECT_TRUE(d.boxes.boxes.empty());
}
