// The results writer through QODBC, unixODBC and the SQLite ODBC driver on
// a database file the test makes.
#include "vorna_fixture.h"

#include "inspection/recording_host.h"

#include "inspection/gui/inspect_result_database.h"
#include "inspection/inspect_settings.h"
#include "platform/codepage.h"
#include "platform/private_profile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

class ResultDatabase : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QStringList boxes;
    QString ini() const { return QDir(dir.path()).filePath(QStringLiteral("ACCESS.INI")); }
    QString db(const QString& name = QStringLiteral("results.sqlite")) const { return QDir(dir.path()).filePath(name); }
    InspectResultDatabase writer()
    {
        return InspectResultDatabase(ini(), QDir(dir.path()).filePath(QString::fromUtf8(kDefaultDatabaseName)),
                                     [this](const QString& t) { boxes << t; });
    }
    void name(const QString& path, const QByteArray& driver = {})
    {
        ASSERT_TRUE(WritePrivateProfileString("ACCESS", "FILE", QByteArrayView(toCp932(path)), ini()));
        if (!driver.isEmpty())
            ASSERT_TRUE(WritePrivateProfileString("ACCESS", "DRIVER", QByteArrayView(driver), ini()));
    }
    InspectWrite write(std::vector<InspectStatement> s, const char* id = "12")
    {
        InspectWrite w;
        w.accessId = QString::fromLatin1(id);
        w.statements = std::move(s);
        return w;
    }
};

TEST_F(ResultDatabase, TpCalibOfKind2WritesItsThreeColumns)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db());
    EXPECT_TRUE(writer().Write(write(tpCalibFirstStatements(2, 0.0004, tpCoefficientCommand(2, 0.0004)))));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("全圧補正_IG指示値")).toDouble(), 0.0005);
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("全圧補正_初期TP値")).toDouble(), 0.0004);
    EXPECT_EQ(vornaValue(db(), QStringLiteral("全圧値補正_CO値")).toLongLong(), 1255);
}

TEST_F(ResultDatabase, SensStepsWriteCurrentAndVoltage)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db());
    EXPECT_TRUE(writer().Write(write(sensStatements(1, 1, 3.5e-9, 0))));
    EXPECT_TRUE(writer().Write(write(sensStatements(1, 2, 6e-7, semVoltageValue(600, 800, 2000)))));
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("感度確認/FC_400uA")).toDouble(), 3.5e-9);
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("感度確認/SEM_400uA_5e-7A以上")).toDouble(), 6e-7);
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("感度確認/SEM_400uA_-1kV以内")).toDouble(), -0.8);
}

TEST_F(ResultDatabase, AMissingFileIsNamedAndNothingElseHappens)
{
    name(db(QStringLiteral("gone.sqlite")));
    EXPECT_FALSE(writer().Write(write(localStatements({1, 2, 3, 4, 5}))));
    EXPECT_EQ(boxes, QStringList({db(QStringLiteral("gone.sqlite")) + QStringLiteral("が見つかりません")}));
    EXPECT_FALSE(QFile::exists(db(QStringLiteral("gone.sqlite"))));
}

TEST_F(ResultDatabase, WithoutAccessIniTheDefaultFileOfTheProgramFolderIsUsed)
{
    const QString expected = QDir(dir.path()).filePath(QStringLiteral("Vorna検査data_DB.sqlite"));
    EXPECT_EQ(writer().DatabaseFile(), expected);
    EXPECT_EQ(writer().Driver(), QStringLiteral("SQLite3"));
    writer().Write(write(localStatements({1, 2, 3, 4, 5})));
    EXPECT_EQ(boxes, QStringList({expected + QStringLiteral("が見つかりません")}));
}

TEST_F(ResultDatabase, AMissingColumnGivesSqlNgOnceAndKeepsTheStatementsBefore)
{
    ASSERT_TRUE(makeVornaFixture(db(), {QStringLiteral("5種/N2_トレンド")}));
    name(db());
    EXPECT_FALSE(writer().Write(write(localStatements({1e-9, 2e-9, 3e-9, 4e-9, 5e-9}))));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("SQL NG")}));
    EXPECT_DOUBLE_EQ(vornaValue(db(), QStringLiteral("5種/H2O_トレンド")).toDouble(), 2e-9);
    EXPECT_TRUE(vornaValue(db(), QStringLiteral("5種/O2_トレンド")).isNull());
}

TEST_F(ResultDatabase, AFirstFailingTpCalibStatementSkipsTheRest)
{
    ASSERT_TRUE(makeVornaFixture(db(), {QStringLiteral("全圧補正_IG指示値")}));
    name(db());
    writer().Write(write(tpCalibFirstStatements(1, 0.004, tpCoefficientCommand(1, 0.004))));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("SQL NG")}));
    EXPECT_TRUE(vornaValue(db(), QStringLiteral("全圧補正_初期TP値")).isNull());
    EXPECT_TRUE(vornaValue(db(), QStringLiteral("全圧値補正_CO値")).isNull());
}

TEST_F(ResultDatabase, AJapanesePathIsUpdatedAndNoOtherFileAppears)
{
    QDir(dir.path()).mkdir(QStringLiteral("検査 データ"));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("検査 データ/結果#1.sqlite"));
    ASSERT_TRUE(makeVornaFixture(path));
    name(path);
    EXPECT_TRUE(writer().Write(write(baseStatements(1, 7e-12)))) << boxes.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(vornaValue(path, QStringLiteral("DCAMP-OFFSET/BG_FC")).toDouble(), 7e-12);
    EXPECT_EQ(QDir(QDir(dir.path()).filePath(QStringLiteral("検査 データ"))).entryList(QDir::Files),
              QStringList({QStringLiteral("結果#1.sqlite")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("ACCESS.INI")}));
}

// A host whose results go to the database named in ACCESS.INI, as the
// sensor window's do.
class DatabaseHost : public RecordingHost
{
public:
    InspectResultDatabase* database = nullptr;
    void WriteResults(const InspectWrite& w) override
    {
        RecordingHost::WriteResults(w);
        database->Write(w);
    }
};

// BASE with both steps: each step's sweep maximum, answered in its box,
// lands in its own column of the row of the typed Access ID, rounded as
// the results table keeps it, and nothing before the box is answered.
TEST_F(ResultDatabase, BaseWritesTheFcAndSemBackgroundsOfItsTwoSteps)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db());
    InspectResultDatabase database = writer();
    DatabaseHost host;
    host.database = &database;
    host.folder = dir.path();
    host.dacFirst = 1000;
    host.dacLast = 3000;
    host.measureMode = 3;
    InspectionProcedures procs(host);
    procs[InspectProcedure::Base].settings = inspectDefaults(InspectDialogKind::Base);
    procs[InspectProcedure::Base].settings.recipe = {4, 5, -1, -1, -1, -1};
    procs[InspectProcedure::Base].state = 10;
    const float maxima[2] = {3.21e-12f, 8.76543e-11f};
    const QString columns[2] = {QStringLiteral("DCAMP-OFFSET/BG_FC"), QStringLiteral("DCAMP-OFFSET/BG_SEM")};
    for (int i = 0; i < 200 && (i == 0 || procs.state(InspectProcedure::Base) != 0); ++i) {
        const int state = procs.state(InspectProcedure::Base);
        const size_t step = size_t(std::clamp(procs[InspectProcedure::Base].step - 1, 0, 1));
        host.sweep[2000] = maxima[step];
        if (state == 80)
            host.runWait = 2;
        if (state == 86) {
            EXPECT_TRUE(vornaValue(db(), columns[step]).isNull()) << step;
            host.resultBoxAnswered = true;
        }
        if (host.prompt)
            host.prompt->left = 0;
        procs.OnTimer(110);
    }
    EXPECT_EQ(procs.state(InspectProcedure::Base), 0);
    ASSERT_EQ(host.writes.size(), 2u);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_NEAR(vornaValue(db(), columns[0]).toDouble(), 3.21e-12, 1e-18);
    EXPECT_NEAR(vornaValue(db(), columns[1]).toDouble(), 8.76543e-11, 1e-16);
}

TEST_F(ResultDatabase, AnUnknownDriverReportsItsError)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db(), "No Such Driver");
    EXPECT_FALSE(writer().Write(write(localStatements({1, 2, 3, 4, 5}))));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0].isEmpty());
    EXPECT_NE(boxes[0], QStringLiteral("SQL NG"));
}

TEST_F(ResultDatabase, AnIdThatIsNoNumberNeverReachesTheDatabase)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db());
    EXPECT_FALSE(writer().Write(write(localStatements({1, 2, 3, 4, 5}), "1 or 1=1")));
    EXPECT_EQ(boxes, QStringList({QStringLiteral("Access IDに数値を入れてください")}));
    EXPECT_TRUE(vornaValue(db(), QStringLiteral("5種/He_トレンド")).isNull());
}

TEST_F(ResultDatabase, AnIdOfNoRowChangesNothingAndSaysNothing)
{
    ASSERT_TRUE(makeVornaFixture(db()));
    name(db());
    EXPECT_TRUE(writer().Write(write(localStatements({1, 2, 3, 4, 5}), "99")));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(vornaValue(db(), QStringLiteral("5種/He_トレンド")).isNull());
}

} // namespace
