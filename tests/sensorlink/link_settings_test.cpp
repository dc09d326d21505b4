// The link's settings as the application hands them over.
#include "sensorlink/sensor_link_settings.h"
#include "settings/program_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(SensorLinkSettings, TakenFromTheProgramSettings)
{
    ztx::ProgramSettings program;
    program.ReplyTimeOut = 15;
    program.RetryCount = 3;
    program.LocalPortBase = 21000;
    program.RemotePortBase = 21100;
    program.QLogFlag = 0;
    program.QLogDirSize = 12000000000LL;
    program.EdpmsFlag = 1;
    const ztx::SensorLinkSettings link = ztx::linkSettingsFrom(program);
    EXPECT_EQ(link.replyTimeoutMs, 15);
    EXPECT_EQ(link.retryCount, 3);
    EXPECT_EQ(link.localPortBase, 21000);
    EXPECT_EQ(link.remotePortBase, 21100);
    EXPECT_FALSE(link.qLogFlag);
    EXPECT_EQ(link.qLogDirSize, 12000000000LL);
    EXPECT_TRUE(link.edpmsFlag);
    EXPECT_TRUE(link.logFolder.isEmpty());
}

TEST(SensorLinkSettings, SlotsFollowTheProcessorsWithinOneToThirtyTwo)
{
    ztx::SensorLinkSettings s;
    EXPECT_GE(s.effectiveExchangeSlots(), 1);
    EXPECT_LE(s.effectiveExchangeSlots(), 32);
    s.exchangeSlots = 64;
    EXPECT_EQ(s.effectiveExchangeSlots(), 32);
    s.exchangeSlots = 1;
    EXPECT_EQ(s.effectiveExchangeSlots(), 1);
}

} // namespace
