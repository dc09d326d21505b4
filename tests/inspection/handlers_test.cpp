// The inspection commands: the enabling rule, the Access ID demand, the
// settings dialog's run with the settings file, the full initialisation.
#include "recording_host.h"

#include "inspection/inspect_settings.h"
#include "platform/codepage.h"
#include "platform/private_profile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

class Handlers : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingHost host;
    InspectionProcedures procs{host};
    QString file() const { return QDir(dir.path()).filePath(QStringLiteral("Inspect3.INI")); }
    void SetUp() override { host.folder = dir.path(); }
};

TEST_F(Handlers, TheAccessIdIsDemandedWhileTheDatabaseIsChecked)
{
    struct Case
    {
        const char* id;
        bool checked;
        bool opens;
    };
    const Case cases[] = {{"", true, false},    {"12a", true, false}, {" 12", true, false},
                          {"0012", true, true}, {"", false, true},    {"1234567890123456789", true, false},
                          {"123456789012345678", true, true}};
    for (const Case& c : cases) {
        RecordingHost h;
        h.folder = dir.path();
        h.accessId = QString::fromLatin1(c.id);
        h.databaseChecked = c.checked;
        InspectionProcedures p(h);
        p.OnCommand(ID_INSPECT_LOCAL);
        EXPECT_EQ(h.log.contains("dialog"), c.opens) << c.id;
        EXPECT_EQ(h.boxes.contains(QStringLiteral("Access IDに数値を入れてください")), !c.opens) << c.id;
    }
}

TEST_F(Handlers, LeakTestAsksNoAccessId)
{
    host.accessId = QStringLiteral("x");
    procs.OnCommand(ID_INSPECT_LEAK_TEST);
    EXPECT_TRUE(host.log.contains("dialog"));
}

TEST_F(Handlers, EnablingFollowsTheOtherStatesTheKindAndTheLock)
{
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_LOCAL));
    procs[P::Sens].state = 40;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_LOCAL));
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_SENS)); // its own command stays enabled
    procs[P::Sens].state = 0;
    procs[P::InitializeAll].state = 10;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_LOCAL));
    procs[P::InitializeAll].state = 0;
    host.family = 2;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_LINEARITY));
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_ZB));
    host.family = 1;
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_LINEARITY));
    host.hasSem = false;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_GC1_GC2));
    EXPECT_TRUE(procs.CommandEnabled(ID_INSPECT_GC1));
    host.locked = true;
    EXPECT_FALSE(procs.CommandEnabled(ID_INSPECT_GC1));
    EXPECT_FALSE(procs.CommandEnabled(32976)); // names no procedure
}

TEST_F(Handlers, TheBarIsFreeWhileOnlyMassOrResoRuns)
{
    procs[P::Mass].state = 10;
    procs[P::Reso].state = 10;
    procs.RefreshInspectionBar();
    EXPECT_TRUE(host.barEnabled);
    procs[P::Local].state = 40;
    procs.RefreshInspectionBar();
    EXPECT_FALSE(host.barEnabled);
    procs[P::Local].state = 0;
    procs.RefreshInspectionBar();
    EXPECT_TRUE(host.barEnabled);
}

TEST_F(Handlers, CancelWritesAndStartsNothing)
{
    host.dialog = [](InspectDialogKind, InspectDialogValues& v) {
        v.recipe[0] = 7;
        return 2;
    };
    procs.OnCommand(ID_INSPECT_LOCAL);
    EXPECT_EQ(procs.state(P::Local), 0);
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(host.armed.empty());
    EXPECT_FALSE(host.log.contains("recipe 7"));
}

TEST_F(Handlers, OkAppliesTheRecipeWritesTheSectionAndStarts)
{
    host.dialog = [](InspectDialogKind kind, InspectDialogValues& v) {
        EXPECT_EQ(kind, InspectDialogKind::Local);
        EXPECT_EQ(v.sensorNo, 1);
        v.recipe[0] = 7;
        return 1;
    };
    procs.OnCommand(ID_INSPECT_LOCAL);
    EXPECT_TRUE(host.log.contains("recipe 7"));
    EXPECT_EQ(procs.state(P::Local), 10);
    EXPECT_EQ(host.armed[112], 100);
    EXPECT_EQ(GetPrivateProfileInt("LOCAL", "RecipeNum", -5, file()), 7);
    EXPECT_EQ(fromCp932(GetPrivateProfileString("LOCAL", "Text", "", 128, file())), QStringLiteral("_ローカル確認"));
    // The running procedure's command does nothing.
    host.log.clear();
    procs.OnCommand(ID_INSPECT_LOCAL);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(Handlers, DegasClearsTheDegasTimeAfterItsRecipe)
{
    host.dialog = [](InspectDialogKind, InspectDialogValues& v) {
        v.recipe[0] = 3;
        return 1;
    };
    procs.OnCommand(ID_INSPECT_DEGAS);
    ASSERT_GE(host.log.size(), 3);
    EXPECT_EQ(host.log[1], "recipe 3");
    EXPECT_EQ(host.log[2], "clear degas time");
    EXPECT_EQ(procs.state(P::Degas), 10);
}

TEST_F(Handlers, SaveOnlyWritesTheSectionAndLeavesTheStateZero)
{
    host.dialog = [](InspectDialogKind, InspectDialogValues& v) {
        v.waitTime[0] = 9;
        v.saveOnly = 1;
        return 1;
    };
    procs[P::Inspect].step = 3;
    procs.OnCommand(ID_INSPECT_RESIDUAL_GAS);
    EXPECT_EQ(procs.state(P::Inspect), 0);
    EXPECT_EQ(procs[P::Inspect].step, 0);
    EXPECT_EQ(GetPrivateProfileInt("INSPECT", "WaitTime1", 0, file()), 9);
    EXPECT_TRUE(host.armed.empty());
}

TEST_F(Handlers, SensOfKind2ReadsAndWritesItsFourStepsOnly)
{
    const QByteArray before = "[SENS]\r\nText1=old\r\nEnable2=2\r\nText5=five\r\nText6=six\r\n[RESOLUTION]\r\nA=1\r\n";
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    host.family = 2;
    InspectDialogValues seen;
    host.dialog = [&](InspectDialogKind kind, InspectDialogValues& v) {
        EXPECT_EQ(kind, InspectDialogKind::Sens);
        seen = v;
        return 1;
    };
    procs.OnCommand(ID_INSPECT_SENS);
    EXPECT_EQ(seen.text[0], QByteArray("old"));
    EXPECT_EQ(seen.text[1], QByteArray("_F2_SEM"));
    EXPECT_EQ(seen.text[3], QByteArray("_F1_SEM"));
    EXPECT_EQ(seen.enable[1], 0);
    EXPECT_EQ(GetPrivateProfileInt("SENS", "Enable2", 9, file()), 0);
    EXPECT_EQ(GetPrivateProfileString("SENS", "Text4", "", 128, file()), QByteArray("_F1_SEM"));
    EXPECT_EQ(GetPrivateProfileString("SENS", "Text5", "", 128, file()), QByteArray("five"));
    EXPECT_EQ(GetPrivateProfileString("SENS", "Text6", "", 128, file()), QByteArray("six"));
    EXPECT_EQ(GetPrivateProfileString("SENS", "Text7", "none", 128, file()), QByteArray("none"));
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("[RESOLUTION]\r\nA=1\r\n"));
}

TEST_F(Handlers, SensOfAnotherKindDoesNothing)
{
    host.family = 0;
    procs.OnCommand(ID_INSPECT_SENS);
    EXPECT_TRUE(host.log.isEmpty());
}

TEST_F(Handlers, TwoSensorsOfOneModelShareTheFileAndTheLaterOkWins)
{
    RecordingHost other;
    other.folder = dir.path();
    other.sensorNo = 2;
    InspectionProcedures second(other);
    host.dialog = [](InspectDialogKind, InspectDialogValues& v) {
        v.text[0] = "first";
        return 1;
    };
    other.dialog = [](InspectDialogKind, InspectDialogValues& v) {
        v.text[0] = "second";
        return 1;
    };
    procs.OnCommand(ID_INSPECT_LEAK_TEST);
    second.OnCommand(ID_INSPECT_LEAK_TEST);
    EXPECT_EQ(GetPrivateProfileString("LEAKTEST", "Text", "", 128, file()), QByteArray("second"));
}

TEST_F(Handlers, TheLeakTestDefaultIsStoredAsCodePage932)
{
    host.dialog = [](InspectDialogKind, InspectDialogValues&) { return 1; };
    procs.OnCommand(ID_INSPECT_LEAK_TEST);
    EXPECT_EQ(GetPrivateProfileString("LEAKTEST", "Text", "", 128, file()), toCp932(QStringLiteral("_リークテスト")));
    EXPECT_EQ(readInspectSection(InspectDialogKind::LeakTest, file()).text[0],
              inspectDefaults(InspectDialogKind::LeakTest).text[0]);
}

TEST_F(Handlers, FileValuesOutsideTheirRangesAreNoRecipeAndCutTexts)
{
    const QByteArray longText(200, 'x');
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[INSPECT]\r\nRecipeNum1=1000\r\nRecipeNum2=-7\r\nRecipeNum3=999\r\nWaitTime1=abc\r\nText1=" + longText
                + "\r\n");
    }
    const InspectDialogValues v = readInspectSection(InspectDialogKind::Inspect, file());
    EXPECT_EQ(v.recipe[0], -1);
    EXPECT_EQ(v.recipe[1], -1);
    EXPECT_EQ(v.recipe[2], 999);
    EXPECT_EQ(v.waitTime[0], 0);
    EXPECT_EQ(v.text[0].size(), 127);
    EXPECT_EQ(v.analogMeasTime, 10);
}

TEST_F(Handlers, AnUnwritableFileIsShownOnceAndTheProcedureStillStarts)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Inspect3.INI"))); // a folder in its place
    host.dialog = [](InspectDialogKind, InspectDialogValues&) { return 1; };
    procs.OnCommand(ID_INSPECT_LEAK_TEST);
    EXPECT_EQ(procs.state(P::LeakTest), 10);
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_TRUE(host.boxes[0].contains(QStringLiteral("Inspect3.INI")));
    procs[P::LeakTest].state = 0;
    procs.OnCommand(ID_INSPECT_LEAK_TEST);
    EXPECT_EQ(host.boxes.size(), 1);
}

TEST_F(Handlers, FullInitialisationSendsItsCommandsWithTheirWaits)
{
    host.boxAnswers = {6, 1};
    host.commandResults = {1, 0, 1, 1};
    procs.OnCommand(ID_INSPECT_INITIALIZE_ALL);
    EXPECT_EQ(host.log, QStringList({"CM0/CM0", "IN2/IN2", "IN2/IN2", "CM2/CM2"}));
    EXPECT_EQ(host.waits, std::vector<int>({100, 2000, 5000}));
    ASSERT_EQ(host.boxes.size(), 2);
    EXPECT_EQ(host.boxes[0], QStringLiteral("全初期化します。よろしいですか？"));
    EXPECT_EQ(host.boxes[1], QStringLiteral("全初期化しました。電源をOFFして再度ONしてください。"));
    EXPECT_EQ(procs.state(P::InitializeAll), 0);
}

TEST_F(Handlers, FullInitialisationBusyWhileItWaits)
{
    host.boxAnswers = {6, 1};
    int busy = -1;
    host.onWait = [&] { busy = procs.state(P::InitializeAll); };
    procs.OnCommand(ID_INSPECT_INITIALIZE_ALL);
    EXPECT_EQ(busy, 10);
}

TEST_F(Handlers, FullInitialisationNoSendsNothing)
{
    host.boxAnswers = {7};
    procs.OnCommand(ID_INSPECT_INITIALIZE_ALL);
    EXPECT_TRUE(host.log.isEmpty());
    EXPECT_EQ(procs.state(P::InitializeAll), 0);
}

TEST(FullInitialisation, AWindowClosedDuringAWaitEndsTheHandler)
{
    RecordingHost host;
    host.boxAnswers = {6};
    auto procs = std::make_unique<InspectionProcedures>(host);
    host.onWait = [&] {
        procs.reset();
        host.alive = false;
    };
    procs->OnCommand(ID_INSPECT_INITIALIZE_ALL);
    EXPECT_EQ(host.log.size(), 1);
    EXPECT_EQ(host.boxes.size(), 1);
}

} // namespace
