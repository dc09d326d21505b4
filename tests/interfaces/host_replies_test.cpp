// The host link's checksum and replies, byte for byte, without a port.
#include "interfaces/host_checksum.h"
#include "interfaces/host_replies.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

QByteArray line(const QByteArray& body) { return body + FormatChecksum(body); }

QByteArray repeat(const QByteArray& item, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += item;
    return out;
}

} // namespace

TEST(HostChecksum, KnownTexts)
{
    EXPECT_EQ(FormatChecksum("er"), "D7");
    EXPECT_EQ(FormatChecksum("erSUM"), "CD");
    EXPECT_EQ(FormatChecksum("DA01"), "E6");
    // The carry of the byte sum folds into the low byte.
    EXPECT_EQ(FormatChecksum(QByteArray(2, '\xFF')), "FF");   // 0x1FE -> 0xFE + 0x01
    EXPECT_EQ(FormatChecksum(""), "00");
}

TEST(HostChecksum, VerifyIsExact)
{
    EXPECT_EQ(VerifyChecksum("DA01E6"), 1);
    EXPECT_EQ(VerifyChecksum("DA01e6"), 0);
    EXPECT_EQ(VerifyChecksum("DA01E7"), 0);
    EXPECT_EQ(VerifyChecksum("E"), 0);
}

TEST(HostReplies, TableOfRequests)
{
    RemoteSensorTable table;
    table.SetSensorState(2, RemoteError);
    table.SetSensorState(3, RemoteMeasuring);
    table.SetSensorUnit(3, 1);
    struct Case
    {
        QByteArray request;
        QByteArray reply;
    };
    const Case cases[] = {
        {"DA01E6", "da1NONE2"},
        {line("DA02"), "da2ERR" + FormatChecksum("da2ERR")},
        {"DA01E7", "erSUMCD"},
        {"DA00E5", "erD7"},
        {"DA33EB", "erD7"},
        {"DA01e6", "erSUMCD"},
        {line("DA01X"), "da1E009C"},
        {"DA1", "erD7"},
        {"", "erD7"},
        // One-digit request: "1B" reads as sensor 1.
        {"DA1B6", "da1NONE2"},
        {line("XA01"), "erD7"},
        {line("DAxx"), "erD7"},
        // NUL and 0xFF are bytes like any other.
        {QByteArray("DA\x00" "1", 4) + "XX", "erSUMCD"},
        {line(QByteArray("DA\x00" "1", 4)), "erD7"},
        {line("DA0\xFF"), "erD7"},
        {line("DA3"), "da3P" + repeat(",000,0.00E-00,0000", 12) + FormatChecksum("da3P" + repeat(",000,0.00E-00,0000", 12))},
        // Longer than any request.
        {line(QByteArray(510, 'A')), "erD7"},
        {line("DA01" + QByteArray(505, 'A')), "da1E00" + FormatChecksum("da1E00")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnHostRequest(c.request, table, false), c.reply) << c.request.toStdString();
}

TEST(HostReplies, DataReplyOfOneChannelInPascal)
{
    RemoteSensorTable table;
    table.SetSensorState(1, RemoteMeasuring);
    table.SetSensorUnit(1, 1);
    std::array<int, 20> masses{};
    masses[0] = 18;
    table.SetSensorMasses(1, masses);
    table.SetSensorValues(1, std::vector<float>{1.23e-5f});
    table.SetSensorFlags(1, std::vector<int>{RemoteWarningUpper});

    const QByteArray body = "da1P,018,1.23E-05,0100" + repeat(",000,0.00E-00,0000", 11);
    ASSERT_EQ(body.size(), 220);
    EXPECT_EQ(OnHostRequest("DA01E6", table, false), body + "35");

    const QByteArray twenty = OnHostRequest("DA01E6", table, true);
    EXPECT_EQ(twenty.size(), 364 + 2);
    EXPECT_EQ(twenty, "da1P,018,1.23E-05,0100" + repeat(",000,0.00E-00,0000", 19) + "70");
}

TEST(HostReplies, NegativeValuesFlagsAndUnitLetters)
{
    RemoteSensorTable table;
    table.SetSensorState(2, RemoteMeasuring);
    table.SetSensorUnit(2, 2);
    table.SetSensorMasses(2, std::array<int, 20>{44, 0, -3, 4});
    table.SetSensorValues(2, std::vector<float>{-4.0e-7f, 9.f, 9.f, 2.5e-10f});
    table.SetSensorFlags(2, std::vector<int>{9, 15, 15, RemoteErrorLower | RemoteWarningLower});
    const QByteArray reply = OnHostRequest(line("DA02"), table, false);
    EXPECT_TRUE(reply.startsWith("da2T,044,-4.00E-07,1001,000,0.00E-00,0000,000,0.00E-00,0000,004,2.50E-10,0011,"))
        << reply.toStdString();

    const std::pair<int, char> units[] = {{0, 'A'}, {1, 'P'}, {2, 'T'}, {3, 'B'}, {4, 'M'}, {5, 'M'}, {-1, 'M'}};
    for (auto [code, letter] : units) {
        table.SetSensorUnit(2, code);
        EXPECT_EQ(OnHostRequest(line("DA02"), table, false).at(3), letter) << code;
    }
}
