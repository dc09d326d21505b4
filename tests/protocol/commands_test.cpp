#include "protocol/sensor_commands.h"

#include <gtest/gtest.h>

#include <array>

TEST(SensorCommands, Texts)
{
    struct Case
    {
        QByteArray produced;
        const char* expected;
    } cases[] = {
        {ztx::command::semSetting(85, false), "SE085"},
        {ztx::command::semSetting(1200, true), "SE1200"},
        {ztx::command::semSetting(1200, false), ""},
        {ztx::command::massRange(1, 52), "FM001LM052"},
        {ztx::command::channel(3, 28), "CH03028"},
        {ztx::command::channel(20, 0), "CH20000"},
        {ztx::command::channel(21, 4), ""},
        {ztx::command::measureMode(2), "MO2"},
        {ztx::command::speed(3), "SD3"},
        {ztx::command::ionizationVoltage(70), "IV070"},
        {ztx::command::anyMass(44), "AM044"},
        {ztx::command::degasPower(0), "DG000"},
        {ztx::command::degasPower(101), ""},
        {ztx::command::resolutionPoint(1, 2, 128), "OU01002OD128"},
        {ztx::command::variableAddress({192, 168, 1, 11}), "192.168.001.011"},
        {ztx::command::variableAddress({256, 0, 0, 1}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.produced, QByteArray(c.expected));
}

TEST(SensorCommands, DacTableBlocks)
{
    std::array<qint32, 401> dac{};
    for (int m = 0; m <= 400; ++m)
        dac[m] = 20 * m - 10;
    dac[0] = 0;
    const QByteArray full = ztx::command::dacTableBlock(dac.data(), 1, 60);
    EXPECT_EQ(full.size(), 662);
    EXPECT_TRUE(full.startsWith("MAMN001DA0010MN002DA0030"));
    EXPECT_TRUE(full.endsWith("MN060DA1190"));
    EXPECT_EQ(ztx::command::dacTableBlock(dac.data(), 1, 50).size(), 552);
    EXPECT_TRUE(ztx::command::dacTableBlock(dac.data(), 1, 61).isEmpty());
    dac[5] = -1;
    EXPECT_TRUE(ztx::command::dacTableBlock(dac.data(), 1, 10).isEmpty());
}
