// The resolution check's points: the section's defaults and keys, the
// validation's first failure, the commands and the file, the table read
// back, the proposed file name, and the openers of the two modeless
// windows through the recording host.
#include "common/temp_home.h"
#include "inspection/inspection_procedures.h"
#include "inspection/resolution_points.h"
#include "platform/private_profile.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace ztx;

namespace {

ResolutionPoints points(std::array<int, 10> ou, std::array<int, 10> od)
{
    ResolutionPoints p;
    p.ou = ou;
    p.od = od;
    return p;
}

TEST(ResolutionPoints, AMissingSectionGivesTheDefaultsAndOnlyTheOuKeysAreWritten)
{
    TempHome home;
    const QString file = home.file("Inspect3.INI");
    const ResolutionPoints d = readResolutionPoints(file);
    EXPECT_EQ(d.ou, (std::array<int, 10>{2, 50, 80, 110, 140, 170, 210, 240, 270, 300}));
    EXPECT_EQ(d.od, (std::array<int, 10>{128, 128, 128, 128, 128, 128, 128, 128, 128, 128}));

    // The values are kept under the digit zero; the letter O is not read.
    home.write("Inspect3.INI", "[RESOLUTION]\r\nOU03=81\r\n0D03=200\r\nOD04=99\r\n");
    ResolutionPoints p = readResolutionPoints(file);
    EXPECT_EQ(p.ou[2], 81);
    EXPECT_EQ(p.od[2], 200);
    EXPECT_EQ(p.od[3], 128);

    p.ou[0] = 7;
    p.od[0] = 99;
    ASSERT_TRUE(writeResolutionPoints(p, file));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "OU01", "", 64, file), QByteArray("7"));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "OU10", "", 64, file), QByteArray("300"));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "0D01", "none", 64, file), QByteArray("none"));
    EXPECT_EQ(GetPrivateProfileString("RESOLUTION", "0D03", "", 64, file), QByteArray("200"));
}

TEST(ResolutionPoints, TheValidationReportsItsFirstFailureOnly)
{
    const std::array<int, 10> rising{2, 50, 80, 110, 140, 170, 210, 240, 270, 300};
    const std::array<int, 10> mid{128, 128, 128, 128, 128, 128, 128, 128, 128, 128};
    const QString order = QStringLiteral(
        "以下条件入力をして下さい。\nOU01 < OU02 < OU03 < OU04 < OU05 < OU06 < OU07 < OU08 < OU09 < OU10");
    struct Case
    {
        const char* name;
        std::function<void(ResolutionPoints&)> change;
        QString message;
    } cases[] = {
        {"the defaults", [](ResolutionPoints&) {}, QString()},
        {"OU01 = 0", [](ResolutionPoints& p) { p.ou[0] = 0; }, QString()},
        {"OD 80 and 255", [](ResolutionPoints& p) { p.od[0] = 80, p.od[9] = 255; }, QString()},
        {"OU 400 last", [](ResolutionPoints& p) { p.ou[9] = 400; }, QString()},
        {"OU01 = -1 before an order and an OD failure",
         [](ResolutionPoints& p) { p.ou[0] = -1, p.ou[5] = p.ou[4], p.od[0] = 79; },
         QStringLiteral("OU01 : 0以上の値を入れてください。")},
        {"a negative OU07 names its point", [](ResolutionPoints& p) { p.ou[6] = -5; },
         QStringLiteral("OU07 : 0以上の値を入れてください。")},
        {"OU 401", [](ResolutionPoints& p) { p.ou[9] = 401; }, QStringLiteral("OU10 : 400以下の値を入れてください。")},
        {"a sign failure before OU above 400", [](ResolutionPoints& p) { p.ou[0] = 500, p.ou[9] = -1; },
         QStringLiteral("OU10 : 0以上の値を入れてください。")},
        {"two equal neighbours", [](ResolutionPoints& p) { p.ou[4] = p.ou[3]; }, order},
        {"a falling pair before an OD failure", [](ResolutionPoints& p) { p.ou[1] = 1, p.od[0] = 300; }, order},
        {"OD 79", [](ResolutionPoints& p) { p.od[0] = 79; }, QStringLiteral("0D01 : 80～255の値を入れてください。")},
        {"OD 256 at point 10", [](ResolutionPoints& p) { p.od[9] = 256; },
         QStringLiteral("0D10 : 80～255の値を入れてください。")},
    };
    for (const Case& c : cases) {
        ResolutionPoints p = points(rising, mid);
        c.change(p);
        EXPECT_EQ(resolutionValidation(p), c.message) << c.name;
    }
    // The range message has the full-width tilde.
    EXPECT_TRUE(QStringLiteral("0D01 : 80～255の値を入れてください。").contains(QChar(0xFF5E)));
}

TEST(ResolutionPoints, TheCommandsAndTheFileCarryThreeDigitsAndTheLetterO)
{
    EXPECT_EQ(resolutionCommand(1, 2, 128), QByteArray("OU01002OD128"));
    EXPECT_EQ(resolutionCommand(10, 400, 80), QByteArray("OU10400OD080"));
    ResolutionPoints p;
    p.od[9] = 255;
    const QByteArray file = resolutionFileBytes(p);
    EXPECT_EQ(file,
              QByteArray("OU01002OD128\r\nOU02050OD128\r\nOU03080OD128\r\nOU04110OD128\r\nOU05140OD128\r\n"
                         "OU06170OD128\r\nOU07210OD128\r\nOU08240OD128\r\nOU09270OD128\r\nOU10300OD255\r\n"));
}

TEST(ResolutionPoints, EachValueIsTheTableEntryAtItsPointAndNoEntryOutsideTheTable)
{
    std::array<int, kResolutionTableEntries> table{};
    std::iota(table.begin(), table.end(), 1000); // entry e holds 999 + e
    // Typed out of order, and three points without an entry.
    ResolutionPoints p = points({300, 1, 400, 0, 401, -3, 100, 101, 2, 399}, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    applyResolutionTable(p, table);
    EXPECT_EQ(p.od, (std::array<int, 10>{1299, 1000, 1399, 5, 5, 5, 1099, 1100, 1001, 1398}));
}

TEST(ResolutionPoints, TheProposedNameCleansTheModelAndTheKeptFolderMustExist)
{
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(resolutionFileName(QStringLiteral("/home/a/"), QStringLiteral("TDW302"), at),
              QStringLiteral("/home/a/TDW302_20260304_050607_分解能.txt"));
    EXPECT_EQ(resolutionFileName(QStringLiteral("/x/"), QStringLiteral("../a\\b\tc"), at),
              QStringLiteral("/x/.._a_b_c_20260304_050607_分解能.txt"));

    TempHome home;
    const QString file = home.file("Inspect3.INI");
    EXPECT_EQ(readResolutionSavePath(file, QStringLiteral("/prog/")), QStringLiteral("/prog/"));
    ASSERT_TRUE(writeResolutionSavePath(home.path() + "/", file));
    EXPECT_EQ(readResolutionSavePath(file, QStringLiteral("/prog/")), home.path() + "/");
    ASSERT_TRUE(writeResolutionSavePath(home.path() + "/gone/", file));
    EXPECT_EQ(readResolutionSavePath(file, QStringLiteral("/prog/")), QStringLiteral("/prog/"));
}

// 32974 and 32966: refused while open, the window asked for, state 10 and
// the timer at 100 ms; a window that could not be made starts nothing.
TEST(InspectWindowCommands, TheOpenerStartsOnceAndOnlyWithAWindow)
{
    struct Row
    {
        int command;
        InspectProcedure procedure;
        int timer;
    } rows[] = {{ID_INSPECT_RESOLUTION_CHECK, InspectProcedure::ResolutionCheck, 108},
                {ID_INSPECT_MACH, InspectProcedure::RfUnit, 109}};
    for (const Row& r : rows) {
        RecordingHost host;
        InspectionProcedures procs(host);
        host.windowOpens = false;
        procs.OnCommand(r.command);
        EXPECT_EQ(procs.state(r.procedure), 0);
        EXPECT_TRUE(host.armed.empty());
        host.windowOpens = true;
        procs.OnCommand(r.command);
        EXPECT_EQ(procs.state(r.procedure), 10);
        EXPECT_EQ(host.armed, (std::map<int, int>{{r.timer, 100}}));
        procs.OnCommand(r.command);
        EXPECT_EQ(host.log, QStringList({QStringLiteral("window %1").arg(r.command),
                                         QStringLiteral("window %1").arg(r.command)}));
        // The tick has no step: the state stays until the window closes.
        EXPECT_EQ(tickProcedure(host, procs, r.procedure), -1);
        EXPECT_EQ(procs.state(r.procedure), 10);
        // Its open window keeps every other command disabled, and the bar.
        EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_DEGAS));
        EXPECT_TRUE(procs.CommandEnabled(r.command));
        procs.RefreshInspectionBar();
        EXPECT_FALSE(host.barEnabled);
    }
}

} // namespace
