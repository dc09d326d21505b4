#include "settings/app_helpers.h"
#include "settings/formula.h"
#include "settings/settings_lock.h"
#include "settings/trend_span_labels.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace ztx;

TEST(EvaluateFormula, ResultsAndValues)
{
    struct Case
    {
        QByteArray text;
        int result;
        double value;
    };
    const Case cases[] = {
        {"", FormulaEmpty, 0},
        {"2^3", FormulaBadCharacter, 0},
        {"1 + 2", FormulaBadCharacter, 0},
        {"1+", FormulaMissingOperand, 0},
        {"*2", FormulaMissingOperand, 0},
        {"-1", FormulaMissingOperand, 0},
        {"1+2*3", FormulaOk, 7},
        {"(1+2)*3", FormulaOk, 9},
        {"8-3-2", FormulaOk, 3},
        {"8/4/2", FormulaOk, 1},
        {"1.5*2", FormulaOk, 3},
        {"1.2.3+1", FormulaOk, 2.2}, // a number is read as far as it is one
        {"1)+(2", FormulaMalformed, 0},
        {"((2)", FormulaMalformed, 0},
        {"2)", FormulaMalformed, 0},
        {"()", FormulaMalformed, 0},
        {"(1)(2)", FormulaMalformed, 0},
        {"1/0", FormulaDivisionByZero, 0},
        {"4/(2-2)", FormulaDivisionByZero, 0},
        {"0/5", FormulaOk, 0},
        {QByteArray(63, '1'), FormulaOk, std::stod(std::string(63, '1'))},
        {QByteArray(64, '1'), FormulaMalformed, 0},
        {QByteArray(509, '('), FormulaMalformed, 0},
        {QByteArray(510, '1'), FormulaTooLong, 0},
    };
    for (const Case& c : cases) {
        double value = -12345;
        EXPECT_EQ(EvaluateFormula(c.text, value), c.result) << c.text.constData();
        if (c.result == FormulaOk)
            EXPECT_DOUBLE_EQ(value, c.value) << c.text.constData();
        else
            EXPECT_EQ(value, -12345) << c.text.constData();
    }
}

TEST(Helpers, DimColorTruncatesEachComponent)
{
    EXPECT_EQ(DimColor(0xffffff), 0xbfbfbfu);
    EXPECT_EQ(DimColor(0x010101), 0u);
    EXPECT_EQ(DimColor(0x1a00e2), 0x1300a9u);
    EXPECT_EQ(DimColor(0xff000000 | 0x000080), 0x000060u); // the unused top byte is dropped
}

TEST(Helpers, MegabyteTexts)
{
    const std::pair<qint64, const char*> formats[] = {
        {12345678, "12.345"},
        {4000000, "4.000"},
        {1000, "0.001"},
        {999, "0.000"},
        {0, "0.000"},
        {12000000, "12.000"},
        {9223372036854775807LL, "9223372036854.775"},
    };
    for (const auto& [bytes, text] : formats)
        EXPECT_EQ(FormatBytesAsMB(bytes), text) << bytes;
    EXPECT_EQ(ParseMegabytes("4.000"), 4000000);
    EXPECT_EQ(ParseMegabytes("0.001"), 1000);
    EXPECT_EQ(ParseMegabytes("12.3456789"), 12345678);
    EXPECT_EQ(ParseMegabytes("abc"), 0);
}

TEST(Helpers, FreeSpaceWarningNamesTheShortVolumes)
{
    EXPECT_FALSE(freeSpaceWarning({{"/", 100, 1000}, {"/data", 500, 1000}}));
    EXPECT_EQ(*freeSpaceWarning({{"/", 99, 1000}, {"/data", 500, 1000}, {"/logs", 0, 10}}),
              " Free space of /, /logs is fewer than 10% of total capacity.");
    EXPECT_FALSE(freeSpaceWarning({{"/unknown", 0, 0}}));
}

TEST(Helpers, VolumesOfFoldersThatDoNotExistYet)
{
    QTemporaryDir dir;
    const auto volumes = volumesOf({dir.filePath("S1/"), dir.filePath("S2/deeper/"), dir.path()});
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_GT(volumes[0].totalBytes, 0);
    EXPECT_EQ(QueryDiskSpace(dir.path()).code, 0);
}

TEST(Helpers, DiskCheckErrorTexts)
{
    EXPECT_EQ(diskCheckErrorText(1, "C"), "The failed in the remainder capacity check of C:\\.");
    EXPECT_EQ(diskCheckErrorText(2, "C"),
              "The remainder capacity cannot be checked because OS is before OSR2 of Windows 95.");
    EXPECT_EQ(diskCheckErrorText(0, "C"), "");
}

TEST(Helpers, TestComPortOpensAndClosesTheDevice)
{
    int master = -1;
    int slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    qputenv("ZTX_COM7", name);
    EXPECT_EQ(comPortDevice(7), QString::fromLocal8Bit(name));
    EXPECT_TRUE(TestComPort(7));
    qputenv("ZTX_COM7", "/nonexistent/tty");
    EXPECT_FALSE(TestComPort(7));
    qunsetenv("ZTX_COM7");
    EXPECT_EQ(comPortDevice(3), "/dev/ttyS2");
    EXPECT_FALSE(TestComPort(0));
    ::close(slave);
    ::close(master);
}

TEST(Helpers, LotMeasurements)
{
    ProgramSettings plc;
    plc.PlcFlag = 1;
    ProgramSettings cc;
    cc.CCLinkFlg = 1;
    ProgramSettings fab;
    fab.FabiseqFlag = 1;
    const ProgramSettings none;
    const LotMeasurementState scanLot{1, 1}, trendLot{2, 1}, trendNoLot{2, 0}, analogLot{3, 1};

    EXPECT_TRUE(IsPlcLotMeasurement(plc, scanLot));
    EXPECT_TRUE(IsPlcLotMeasurement(cc, trendLot));
    EXPECT_FALSE(IsPlcLotMeasurement(plc, trendNoLot));
    EXPECT_FALSE(IsPlcLotMeasurement(plc, analogLot));
    EXPECT_FALSE(IsPlcLotMeasurement(none, scanLot));
    EXPECT_FALSE(IsPlcLotMeasurement(plc, std::nullopt));
    EXPECT_TRUE(IsFabiseqLotMeasurement(fab, trendLot));
    EXPECT_FALSE(IsFabiseqLotMeasurement(fab, scanLot));
    EXPECT_FALSE(IsFabiseqLotMeasurement(plc, trendLot));
    EXPECT_FALSE(IsFabiseqLotMeasurement(fab, std::nullopt));
}

TEST(SettingsLock, Pbkdf2MatchesThePublishedVector)
{
    // PBKDF2-HMAC-SHA-256, "passwd" / "salt", one iteration, 64 bytes.
    EXPECT_EQ(pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
}

TEST(SettingsLock, HashesAreSaltedAndVerified)
{
    const QByteArray a = makePasswordHash("secret", 10);
    const QByteArray b = makePasswordHash("secret", 10);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$10$"));
    EXPECT_FALSE(a.contains("secret"));
    EXPECT_TRUE(verifyPassword("secret", a));
    EXPECT_FALSE(verifyPassword("Secret", a));
    EXPECT_FALSE(verifyPassword("secret", "secret"));
    EXPECT_FALSE(verifyPassword("", ""));
}

TEST(SettingsLock, TheDialogDecision)
{
    const QByteArray hash = makePasswordHash("pw", 10);
    struct Case
    {
        quint8 state;
        const char* entered;
        QByteArray stored;
        bool accepted;
        quint8 next;
    };
    const Case cases[] = {
        {0, "", "", true, 1},     {1, "anything", "", true, 0}, {0, "pw", hash, true, 1},
        {1, "pw", hash, true, 0}, {1, "no", hash, false, 1},    {0, "", hash, false, 0},
    };
    for (const Case& c : cases) {
        const LockDecision d = decideLock(c.state, c.entered, c.stored);
        EXPECT_EQ(d.accepted, c.accepted) << c.entered;
        EXPECT_EQ(d.newState, c.next) << c.entered;
    }
}

TEST(TrendSpanLabels, RowsAsTheGraphsWriteThem)
{
    const TrendSpanLabelTable t = makeTrendSpanLabels();
    EXPECT_EQ(t[0][0], "10sec");
    EXPECT_EQ(t[0][3], "");
    EXPECT_EQ(t[2][0], ".5min");
    EXPECT_EQ(t[3][4], "5min");
    EXPECT_EQ(t[8][2], "1.5h");
    EXPECT_EQ(t[13][6], "7d");
    for (int r = 14; r < kTrendSpans; ++r)
        for (const QByteArray& label : t[size_t(r)])
            EXPECT_TRUE(label.isEmpty()) << r;
}
