#include "alarm_log_rig.h"
#include "common/immutable_file.h"

#include "alarms/alarm_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <thread>

using ztx::CTime;

namespace {

const QByteArray kHead = "14:03:27  S3  CH-A            ";
const QByteArray kHeader =
    "Time      Sensor             T.P.           CH    m/z        P.P.             Status";

class AlarmLogTest : public ::testing::Test, public AlarmLogRig
{
protected:
    // The statuses (from column 81) of the lines the log has written so far.
    QList<QByteArray> statuses() const
    {
        QList<QByteArray> out;
        const QList<QByteArray> all = lines(QStringLiteral("A_250314_01.TXT"));
        for (qsizetype i = 1; i < all.size(); ++i)
            out.append(all[i].mid(81));
        return out;
    }
};

} // namespace

TEST_F(AlarmLogTest, TheFirstLineCreatesTheFileWithItsHeaderByteForByte)
{
    EXPECT_EQ(QByteArray(kHeader).size(), 84);
    auto log = makeLog();
    trendDocument({5}, true, false, false, {4.56e-6f, 1.23e-4f});
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);

    const QByteArray line = "14:03:27  S3  CH-A            1.23e-004(Pa)    CH5   28(N2)     4.56e-006(Pa)    Error Upper";
    EXPECT_EQ(file("A_250314_01.TXT"), kHeader + "\r\n" + line + "\r\n");
    EXPECT_EQ(line.indexOf("1.23e-004"), 30);
    EXPECT_EQ(line.indexOf("CH5 "), 47);
    EXPECT_EQ(line.indexOf("28(N2)"), 53);
    EXPECT_EQ(line.indexOf("4.56e-006"), 64);
    EXPECT_EQ(line.indexOf("Error Upper"), 81);
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0].text, line);
    EXPECT_TRUE(sink.lines()[0].raised);
    EXPECT_FALSE(sink.lines()[0].posted);

    // The header comes only with the file.
    log->WritePressureAlarm(doc.get(), 5, 3, 0, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 3);
    EXPECT_EQ(lines("A_250314_01.TXT")[2], line + " OK");
}

TEST_F(AlarmLogTest, LayoutsOfDeviceRatioScanAndMessageLines)
{
    auto log = makeLog();
    log->WriteSensorAlarm(3, 2, 1, 0);
    log->WriteSensorAlarm(3, 2, 0, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last(), kHead + QByteArray(51, ' ') + "RF Error OK");

    trendDocument({1, 2}, true, true, true, {1e-9f, 2e-9f, 3e-4f, 0.5f, 2.5f});
    log->WritePressureAlarm(doc.get(), 22, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last(),
              kHead + "1.23e-004(Pa)    RA2   " + QByteArray(9, ' ') + "  2.50e+000" + QByteArray(6, ' ')
                  + "  Error Upper");

    doc->Recipe.channelMass[2] = 28;
    log->WritePressureAlarm(doc.get(), 3, 4, 1, 7.5e-11f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last(), kHead + "1.23e-004(Pa)    CH3   28(N2)     7.50e-011(A)     "
                                                       "Current Ion Warning Value");

    log->WriteGasPeakAlarm(doc.get(), 0, "GasPeakAlarm Air");
    EXPECT_EQ(lines("A_250314_01.TXT").last(), kHead + "1.23e-004(Pa)" + QByteArray(2 + 36, ' ') + "GasPeakAlarm Air");
    log->WriteCalcAlarm(doc.get(), 1, "CalcAndAlarm X OK");
    EXPECT_EQ(lines("A_250314_01.TXT").last(), kHead + "1.23e-004(Pa)" + QByteArray(2 + 36, ' ') + "CalcAndAlarm X OK");
    EXPECT_FALSE(sink.lines().back().raised);

    scanDocument(1, std::vector<float>(300, 0.0f));
    doc->records[0].values[43] = 6.5e-7f;
    log->WriteScanPressureAlarm(doc.get(), 44, 2, 1);
    EXPECT_EQ(lines("A_250314_01.TXT").last(),
              kHead + "1.23e-004(Pa)" + QByteArray(2 + 8, ' ') + "44(CO2)    6.50e-007(Pa)    Warning Upper");

    // A chamber name past 16 characters is not cut: the line shifts.
    app.chamberNames.ChamberName[3] = "CHAMBER-NAME-20-CHAR";
    log->WriteSensorAlarm(3, 9, 1, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last(), "14:03:27  S3  CHAMBER-NAME-20-CHAR" + QByteArray(51, ' ') + "Degas Error");
    // A negative value takes ten characters and shifts the rest.
    doc->TotalPressure = -1.5e-3f;
    log->WriteGasPeakAlarm(doc.get(), 0, "x");
    EXPECT_TRUE(lines("A_250314_01.TXT").last().contains("-1.50e-003(Pa)  " + QByteArray(36, ' ') + "x"));
}

namespace {

// One step of a latch case: a call on the log, named for the failure text.
struct Call
{
    std::string what;
    std::function<void(CLog&, CPendrixZTXDoc&)> run;
};

Call sensor(int code, int set, int reason = 0)
{
    return {"sensor " + std::to_string(code) + " set " + std::to_string(set),
            [=](CLog& log, CPendrixZTXDoc&) { log.WriteSensorAlarm(3, code, set, reason); }};
}
Call pressure(int ch, int level, int set, int kind = 0)
{
    return {"pressure ch " + std::to_string(ch) + " level " + std::to_string(level) + " set " + std::to_string(set)
                + " kind " + std::to_string(kind),
            [=](CLog& log, CPendrixZTXDoc& d) { log.WritePressureAlarm(&d, ch, level, set, 1e-9f, kind); }};
}
Call scan(int mass, int level, int set)
{
    return {"scan " + std::to_string(mass) + " level " + std::to_string(level) + " set " + std::to_string(set),
            [=](CLog& log, CPendrixZTXDoc& d) { log.WriteScanPressureAlarm(&d, mass, level, set); }};
}

struct LatchCase
{
    const char* name;
    int multiAlarm = 0;
    int plc = 0;
    bool scanMode = false;
    std::vector<Call> calls;
    std::vector<QByteArray> statuses;
    int sensorBitsAfter = -1; // -1: not checked
};

class LatchRules : public ::testing::TestWithParam<LatchCase>, public AlarmLogRig
{
};

} // namespace

TEST_P(LatchRules, WriteOnlyWhatTheLatchesAllow)
{
    const LatchCase& c = GetParam();
    settings("[PLC]\r\nPlcFlag=" + QByteArray::number(c.plc) + "\r\nMultiAlarmFlag=" + QByteArray::number(c.multiAlarm)
             + "\r\n");
    auto log = makeLog();
    if (c.scanMode)
        scanDocument(1, std::vector<float>(300, 1e-9f));
    else
        trendDocument({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, true, true, true,
                      std::vector<float>(23, 1e-9f));
    for (const Call& call : c.calls)
        call.run(*log, *doc);

    QList<QByteArray> written;
    const QList<QByteArray> all = lines(QStringLiteral("A_250314_01.TXT"));
    for (qsizetype i = 1; i < all.size(); ++i)
        written.append(all[i].mid(81));
    std::string trace;
    for (const Call& call : c.calls)
        trace += call.what + "; ";
    EXPECT_EQ(written, QList<QByteArray>(c.statuses.begin(), c.statuses.end())) << trace;
    EXPECT_EQ(sink.lines().size(), c.statuses.size());
    if (c.sensorBitsAfter >= 0) {
        EXPECT_EQ(log->SensorAlarmBits(3), c.sensorBitsAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AlarmLog, LatchRules,
    ::testing::Values(
        LatchCase{"CommunicationErrorEveryTime", 0, 0, false, {sensor(0, 1), sensor(0, 1)},
                  {"Communication Error", "Communication Error"}, 1},
        LatchCase{"RfErrorOnceThenItsEndOnce", 0, 0, false, {sensor(2, 1), sensor(2, 1), sensor(2, 0), sensor(2, 0)},
                  {"RF Error", "RF Error OK"}, 0},
        LatchCase{"SemInterlockAndDiskFullRepeat", 0, 0, false,
                  {sensor(7, 1), sensor(7, 1), sensor(8, 1), sensor(8, 1), sensor(7, 0)},
                  {"SEM Interlock", "SEM Interlock", "Disk Full", "Disk Full", "SEM Interlock OK"}, 1 << 8},
        LatchCase{"CodesTenToThirteenAreNeverLatched", 0, 0, false, {sensor(10, 1), sensor(10, 1), sensor(12, 0)},
                  {"Calib Error", "Calib Error", "Filament TotalUsageTime Error OK"}, 0},
        LatchCase{"ClearAllWithNothingLatchedWritesNothing", 0, 0, false, {sensor(-1, 1, 3)}, {}, 0},
        LatchCase{"ClearAllAfterTwoAlarms", 0, 0, false, {sensor(2, 1), sensor(3, 1), sensor(-1, 1, 3), sensor(-1, 1, 3)},
                  {"RF Error", "SEM Error", "VEXMIRA Alarm Clear (Rcp Change)"}, 0},
        LatchCase{"ClearAllReasons", 0, 0, false,
                  {sensor(9, 1), sensor(-1, 1, 1), sensor(9, 1), sensor(-1, 0, 2), sensor(9, 1), sensor(-1, 1, 7)},
                  {"Degas Error", "VEXMIRA Alarm Clear (Sensor Shutoff)", "Degas Error",
                   "VEXMIRA Alarm Clear (Mes. Mode Change)", "Degas Error", "VEXMIRA Alarm Clear"},
                  0},
        LatchCase{"CodeOutsideTheTableHasNoText", 0, 0, false, {sensor(14, 1), sensor(-2, 1)}, {"", ""}, 0},
        LatchCase{"OnlyWarningsLatched", 0, 0, false, {pressure(1, 1, 1), pressure(-1, 4, 0), pressure(-2, 4, 0)},
                  {"Warning Lower", "Warning Clear (Stop Output)"}},
        LatchCase{"ErrorClearLeavesTheWarnings", 0, 0, false,
                  {pressure(1, 3, 1), pressure(2, 1, 1), pressure(-1, 0, 0), pressure(-1, 0, 0), pressure(-2, 0, 0)},
                  {"Error Upper", "Warning Lower", "Error Clear (Mes. Stop)", "Warning Clear (Mes. Stop)"}},
        LatchCase{"AnEndedJudgementDropsItsBit", 0, 0, false, {pressure(1, 3, 1), pressure(1, 3, 0), pressure(-3, 1, 0)},
                  {"Error Upper", "Error Upper OK"}},
        LatchCase{"EveryClearReason", 0, 0, false,
                  {pressure(1, 0, 1), pressure(-3, 10, 0), pressure(1, 0, 1), pressure(-3, 11, 0)},
                  {"Error Lower", "Error & Warning Clear (Process Off)", "Error Lower", "Error & Warning Clear"}},
        LatchCase{"Ch20AndRatio2", 0, 0, false,
                  {pressure(20, 1, 1), pressure(22, 0, 1), pressure(-1, 1, 0), pressure(-1, 1, 0), pressure(-2, 2, 0),
                   pressure(-2, 2, 0)},
                  {"Warning Lower", "Error Lower", "Error Clear (Sensor Shutoff)",
                   "Warning Clear (Mes. Mode Change)"}},
        LatchCase{"NumberedNamingCountsError1AsAnError", 0, 1, false,
                  {pressure(4, 2, 1), pressure(-2, 0, 0), pressure(-1, 0, 0)}, {"Error1", "Error Clear (Mes. Stop)"}},
        LatchCase{"NumberedNamingOfEveryLevel", 0, 1, false,
                  {pressure(1, 0, 1), pressure(1, 1, 1), pressure(1, 2, 1), pressure(1, 3, 0)},
                  {"Warning1", "Warning2", "Error1", "Error2 OK"}},
        LatchCase{"MultiAlarmClearOfAnEmptyBlockWritesNothing", 1, 1, false,
                  {pressure(1, 3, 1, 1), pressure(-3, 5, 0, 2), pressure(-3, 0, 0, 0), pressure(-3, 9, 0, 1),
                   pressure(-3, 9, 0, 1)},
                  {"Error Upper(Idle)", "Error & Warning Clear (Mes. Stop)", "Error & Warning Clear (Idle Off)"}},
        LatchCase{"MultiAlarmKindWords", 1, 1, false,
                  {pressure(1, 0, 1, 2), pressure(2, 1, 1, 3), pressure(3, 2, 1, 4), pressure(4, 3, 0, 5)},
                  {"Error Lower(Process)", "Warning Lower(EndOfStepMax)", "Warning Upper(EndOfStepMin)",
                   "Error Upper(EndOfStepAve) OK"}},
        LatchCase{"MultiAlarmKindZeroHasNoLevelText", 1, 1, false, {pressure(1, 2, 1, 0), pressure(-2, 0, 0, 1)},
                  {""}},
        LatchCase{"MultiAlarmClearsAKindBlockWithAnyBit", 1, 1, false,
                  {pressure(1, 2, 1, 3), pressure(-1, 5, 0, 3), pressure(-2, 5, 0, 3), pressure(-2, 5, 0, 3)},
                  {"Warning Upper(EndOfStepMax)", "Error Clear (Max Threshold Reset)",
                   "Warning Clear (Max Threshold Reset)"}},
        LatchCase{"CurrentIonWarningIsNotLatched", 0, 0, false, {pressure(3, 4, 1), pressure(-3, 0, 0)},
                  {"Current Ion Warning Value"}},
        LatchCase{"ScanLatchesAndSuffixes", 0, 0, true,
                  {scan(300, 3, 1), scan(1, 1, 1), scan(-1, 5, 0), scan(-1, 5, 0), scan(-2, 4, 0), scan(-3, 4, 0)},
                  {"Error Upper", "Warning Lower", "Error Clear", "Warning Clear (Stop Output)"}},
        LatchCase{"ScanEndedJudgement", 0, 0, true, {scan(300, 0, 1), scan(300, 0, 0), scan(-3, 0, 0)},
                  {"Error Lower", "Error Lower OK"}}),
    [](const ::testing::TestParamInfo<LatchCase>& info) { return info.param.name; });

TEST_F(AlarmLogTest, TheJudgedValueComesFromItsPositionInTheRecord)
{
    auto log = makeLog();
    const float a = 1e-9f, b = 2e-9f, c = 3e-9f, tp = 4e-4f, r1 = 0.25f;
    trendDocument({1, 3, 5}, true, true, false, {a, b, c, tp, r1});
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "3.00e-009");
    log->WritePressureAlarm(doc.get(), 3, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "2.00e-009");
    log->WritePressureAlarm(doc.get(), 21, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "2.50e-001");

    // A value that is not recorded, a record that is too short or missing: 0.
    log->WritePressureAlarm(doc.get(), 22, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "0.00e+000");
    setRecord({a});
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "0.00e+000");
    doc->recordCount = 0;
    log->WritePressureAlarm(doc.get(), 1, 3, 1, 0.0f, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(64, 9), "0.00e+000");

    // The unit follows the value set of the recipe's Trend Y unit.
    setRecord({a, b, c, tp, r1});
    for (const auto& [valueSet, unit] : std::vector<std::pair<int, QByteArray>>{
             {0, "(A)   "}, {1, "(Pa)  "}, {2, "(ppm) "}, {3, "      "}}) {
        doc->Recipe.trendUnitY = qint8(valueSet);
        log->WritePressureAlarm(doc.get(), 1, 3, 1, 0.0f, 0);
        EXPECT_EQ(lines("A_250314_01.TXT").last().mid(73, 6), unit) << valueSet;
    }
    doc->Recipe.trendUnitY = 1;
    for (const auto& [pressureUnit, unit] :
         std::vector<std::pair<int, QByteArray>>{{1, "(Torr)"}, {2, "(mbar)"}, {7, "(mbar)"}}) {
        doc->pressureUnit = pressureUnit;
        log->WritePressureAlarm(doc.get(), 1, 3, 1, 0.0f, 0);
        EXPECT_EQ(lines("A_250314_01.TXT").last().mid(39, 6), unit);
        EXPECT_EQ(lines("A_250314_01.TXT").last().mid(73, 6), unit);
    }
}

TEST_F(AlarmLogTest, ScanJudgementsTakeTheValueOfTheirMassAndTheGasName)
{
    auto log = makeLog();
    std::vector<float> values(100, 0.0f);
    values[43] = 8.5e-8f;
    scanDocument(1, values);
    log->WriteScanPressureAlarm(doc.get(), 44, 3, 1);
    const QByteArray line = lines("A_250314_01.TXT").last();
    EXPECT_EQ(line.mid(53, 9), "44(CO2)  ");
    EXPECT_EQ(line.mid(64, 15), "8.50e-008(Pa)  ");
    // Beyond the record's values: 0; a mass without a gas name shows "(...)" empty.
    log->WriteScanPressureAlarm(doc.get(), 250, 3, 1);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(53, 26), "250(250)   0.00e+000(Pa)  ");
    app.gasNames.setName(250, "          ");
    log->WriteScanPressureAlarm(doc.get(), 250, 3, 1);
    EXPECT_EQ(lines("A_250314_01.TXT").last().mid(53, 9), "250()    ");
}

TEST_F(AlarmLogTest, ArgumentsOutOfRangeAreGuarded)
{
    auto log = makeLog();
    log->WriteSensorAlarm(0, 0, 1, 0);
    log->WriteSensorAlarm(33, 0, 1, 0);
    log->WriteSensorAlarm(-5, 2, 1, 0);
    trendDocument({1}, false, false, false, {});
    log->WritePressureAlarm(doc.get(), 23, 3, 1, 0.0f, 0);
    log->WritePressureAlarm(doc.get(), 0, 3, 1, 0.0f, 0);
    log->WritePressureAlarm(nullptr, 1, 3, 1, 0.0f, 0);
    log->WriteGasPeakAlarm(nullptr, 0, "x");
    EXPECT_FALSE(QFileInfo::exists(home.file("AlarmLog/A_250314_01.TXT")));
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(log->SensorAlarmBits(0), 0);
    EXPECT_EQ(log->SensorAlarmBits(33), 0);

    // Levels and masses outside the tables write their line, latch nothing
    // and read no value outside the record.
    log->WritePressureAlarm(doc.get(), 1, 9, 1, 0.0f, 0);
    log->WritePressureAlarm(doc.get(), 1, -1, 1, 0.0f, 0);
    scanDocument(5, {1e-9f});
    log->WriteScanPressureAlarm(doc.get(), 1, 3, 1);     // below the first mass
    log->WriteScanPressureAlarm(doc.get(), 5000, 3, 1);  // no gas name, no latch
    log->WriteScanPressureAlarm(doc.get(), 0, 3, 1);
    log->WriteScanPressureAlarm(doc.get(), -3, 0, 0);
    const QList<QByteArray> all = lines("A_250314_01.TXT");
    ASSERT_EQ(all.size(), 7);
    EXPECT_EQ(all[3].mid(53, 26), "1(1)       0.00e+000(Pa)  ");
    EXPECT_EQ(all[4].mid(53, 10), "5000()    ");
    // Only mass 1 was latched.
    EXPECT_EQ(all[6].mid(81), "Error & Warning Clear (Mes. Stop)");
}

TEST_F(AlarmLogTest, RollsByThePlatformsSizeRule)
{
    makeFile("A_250314_01.TXT", 1399999);
    auto log = makeLog();
    log->WriteSensorAlarm(3, 0, 1, 0);
    EXPECT_EQ(QFileInfo(home.file("AlarmLog/A_250314_01.TXT")).size(), 1399999 + 102);
    EXPECT_FALSE(QFileInfo::exists(home.file("AlarmLog/A_250314_02.TXT")));
    // Now the file holds 1,400,101 bytes: the next line starts _02 with a header.
    log->WriteSensorAlarm(3, 0, 1, 0);
    EXPECT_EQ(lines("A_250314_02.TXT").size(), 2);
    EXPECT_EQ(lines("A_250314_02.TXT")[0], kHeader);
}

TEST_F(AlarmLogTest, TheFileOfEachLineAfterAStartAndOnANewDay)
{
    constexpr qint64 kFull = 1400000;
    const CTime day14(2025, 3, 14, 14, 3, 27);
    const CTime day15(2025, 3, 15, 0, 0, 1);
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, qint64>> files; // before the start
        std::vector<CTime> lineTimes;                      // the log starts on the 14th
        std::vector<const char*> into;                     // the file each line went to
    } cases[] = {
        {"a start steps from _01 over the full files", {{"A_250314_01.TXT", 10}, {"A_250314_02.TXT", kFull},
                                                        {"A_250314_03.TXT", 10}}, {day14}, {"A_250314_01.TXT"}},
        {"_01 and _02 full: _03", {{"A_250314_01.TXT", kFull}, {"A_250314_02.TXT", kFull},
                                   {"A_250314_03.TXT", 10}}, {day14, day14}, {"A_250314_03.TXT", "A_250314_03.TXT"}},
        {"1,399,999 bytes is not full", {{"A_250314_01.TXT", 1399999}}, {day14}, {"A_250314_01.TXT"}},
        {"1,400,000 bytes is full: a new file", {{"A_250314_01.TXT", kFull}}, {day14}, {"A_250314_02.TXT"}},
        {"a gap is a file to write", {{"A_250314_01.TXT", kFull}, {"A_250314_03.TXT", 10}}, {day14},
         {"A_250314_02.TXT"}},
        {"a new day: its highest file, even when full; then the size rule",
         {{"A_250315_01.TXT", 20}, {"A_250315_02.TXT", kFull}}, {day14, day15, day15},
         {"A_250314_01.TXT", "A_250315_02.TXT", "A_250315_03.TXT"}},
        {"a new day with small files: the highest, not the first", {{"A_250315_01.TXT", 20}, {"A_250315_02.TXT", 20}},
         {day15}, {"A_250315_02.TXT"}},
        {"a new day without files: _01", {{"A_250314_01.TXT", 20}}, {day14, day15}, {"A_250314_01.TXT", "A_250315_01.TXT"}},
        {"_99 full on a new day, then _100", {{"A_250315_99.TXT", kFull}}, {day15, day15},
         {"A_250315_99.TXT", "A_250315_100.TXT"}},
    };
    for (const Case& c : cases) {
        QDir(home.file("AlarmLog")).removeRecursively();
        for (const auto& [name, size] : c.files)
            makeFile(QString::fromLatin1(name), size);
        clock.setTime(day14);
        auto log = makeLog();
        for (size_t k = 0; k < c.lineTimes.size(); ++k) {
            std::map<QString, qint64> before;
            for (const QFileInfo& f : QDir(home.file("AlarmLog")).entryInfoList(QDir::Files))
                before[f.fileName()] = f.size();
            clock.setTime(c.lineTimes[k]);
            log->WriteSensorAlarm(3, 0, 1, 0);
            QStringList grown;
            for (const QFileInfo& f : QDir(home.file("AlarmLog")).entryInfoList(QDir::Files))
                if (!before.count(f.fileName()) || before[f.fileName()] != f.size())
                    grown << f.fileName();
            EXPECT_EQ(grown.join(" ").toStdString(), c.into[k]) << c.what << ", line " << k + 1;
        }
    }
}

TEST_F(AlarmLogTest, ASizeBelowOneKilobyteIsRaisedWithOneBox)
{
    settings("[ALMLOG]\r\nALogDirSize=500\r\n");
    auto log = makeLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "The maximum size of the folder for the ALM log is less than 1KByte. The size is changed to "
                              "1KByte.");
    EXPECT_EQ(boxes[0].second, "Size error");
    EXPECT_EQ(log->AlarmLogSizeLimit(), 1000u);

    for (const auto& [text, limit, box] : std::vector<std::tuple<QByteArray, quint64, bool>>{
             {"abc", 1000, true},
             {"999", 1000, true},
             {"1000", 1000, false},
             {" +2000x", 2000, false},
             {"-1", ~quint64(0), false},
             {"-5", ~quint64(0) - 4, false},
             {"12345678901234", 1234567890123, false}}) {
        boxes.clear();
        settings("[ALMLOG]\r\nALogDirSize=" + text + "\r\n");
        EXPECT_EQ(makeLog()->AlarmLogSizeLimit(), limit) << text.constData();
        EXPECT_EQ(boxes.size(), box ? 1u : 0u) << text.constData();
    }
}

TEST_F(AlarmLogTest, TheFolderLimitDeletesTheLeastRecentlyWrittenOwnFileOnePerLine)
{
    const QDateTime now(QDate(2025, 3, 14), QTime(14, 3, 27));
    struct Case
    {
        const char* what;
        std::vector<std::tuple<const char*, qint64, QDateTime>> files;
        std::vector<const char*> gone; // after one line
    } cases[] = {
        {"the oldest by its last write, whatever its name",
         {{"A_241231_05.TXT", 300, now.addSecs(-60)}, {"A_250313_02.TXT", 300, now.addDays(-3)},
          {"A_250314_01.TXT", 400, now.addSecs(-10)}},
         {"A_250313_02.TXT"}},
        {"one file per line, even when the folder stays above its limit",
         {{"A_250310_01.TXT", 900, now.addDays(-4)}, {"A_250311_01.TXT", 900, now.addDays(-3)},
          {"A_250314_01.TXT", 100, now.addSecs(-10)}},
         {"A_250310_01.TXT"}},
        {"the same second: the first by the date in its name",
         {{"A_250312_01.TXT", 500, now.addDays(-2)}, {"A_250311_01.TXT", 500, now.addDays(-2).addMSecs(400)}},
         {"A_250311_01.TXT"}},
        {"a file dated after 2999 is never chosen",
         {{"A_250312_01.TXT", 500, QDateTime(QDate(3001, 1, 1), QTime(0, 0))},
          {"A_250313_01.TXT", 500, now.addDays(-1)}},
         {"A_250313_01.TXT"}},
        {"below the limit nothing goes", {{"A_250312_01.TXT", 499, now.addDays(-2)}, {"A_250313_01.TXT", 500, now}}, {}},
        {"the current file itself when it is the oldest: made anew with its header",
         {{"A_250314_01.TXT", 1200, now.addDays(-5)}, {"A_250313_01.TXT", 10, now}},
         {}},
    };
    settings("[ALMLOG]\r\nALogDirSize=1000\r\n");
    for (const Case& c : cases) {
        QDir(home.file("AlarmLog")).removeRecursively();
        for (const auto& [name, size, written] : c.files) {
            makeFile(QString::fromLatin1(name), size);
            QFile f(home.file(QStringLiteral("AlarmLog/") + QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(written, QFileDevice::FileModificationTime));
        }
        // Files of other names and subfolders are not the log's: never counted, never deleted.
        makeFile("notes.txt", 5000);
        QDir().mkpath(home.file("AlarmLog/old"));
        home.write("AlarmLog/old/A_200101_01.TXT", QByteArray(100, 'x'));
        QStringList before = QDir(home.file("AlarmLog")).entryList(QDir::Files);
        auto log = makeLog();
        log->WriteSensorAlarm(3, 0, 1, 0);
        QStringList after = QDir(home.file("AlarmLog")).entryList(QDir::Files);
        QStringList gone;
        for (const QString& name : before)
            if (!after.contains(name))
                gone << name;
        QStringList expected;
        for (const char* name : c.gone)
            expected << QString::fromLatin1(name);
        EXPECT_EQ(gone.join(" ").toStdString(), expected.join(" ").toStdString()) << c.what;
        EXPECT_TRUE(QFileInfo::exists(home.file("AlarmLog/old/A_200101_01.TXT"))) << c.what;
    }
    // The last case: the current file went and the line started it anew.
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 2);
    EXPECT_EQ(lines("A_250314_01.TXT")[0], kHeader);
}

TEST_F(AlarmLogTest, NoLimitNeverDeletes)
{
    settings("[ALMLOG]\r\nALogDirSize=-1\r\n");
    makeFile("A_200101_01.TXT", 1400000);
    auto log = makeLog();
    EXPECT_TRUE(boxes.empty());
    log->WriteSensorAlarm(3, 0, 1, 0);
    EXPECT_TRUE(QFileInfo::exists(home.file("AlarmLog/A_200101_01.TXT")));
}

TEST_F(AlarmLogTest, SwitchedOffTheLogDoesNothingAtAll)
{
    settings("[ALMLOG]\r\nALogFlag=0\r\nALogDirSize=5\r\n");
    auto log = makeLog();
    trendDocument({1}, true, false, false, {1e-9f, 1e-4f});
    log->WriteSensorAlarm(3, 2, 1, 0);
    log->WritePressureAlarm(doc.get(), 1, 3, 1, 0.0f, 0);
    log->WritePressureAlarm(doc.get(), -3, 0, 0, 0.0f, 0);
    scanDocument(1, {1e-9f});
    log->WriteScanPressureAlarm(doc.get(), 1, 3, 1);
    log->WriteGasPeakAlarm(doc.get(), 0, "x");
    log->WriteCalcAlarm(doc.get(), 0, "x");
    EXPECT_FALSE(log->isOn());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(QFileInfo::exists(home.file("AlarmLog")));
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(log->SensorAlarmBits(3), 0);
    EXPECT_TRUE(log->AlarmLogFolder().isEmpty());
    EXPECT_TRUE(log->AlarmLogFilePath().isEmpty());
}

TEST_F(AlarmLogTest, TheFolderIsTheProgramFoldersAlarmLog)
{
    auto log = makeLog();
    EXPECT_EQ(log->AlarmLogFolder(), QDir(home.path()).filePath("AlarmLog") + "/");
    EXPECT_TRUE(QFileInfo(home.file("AlarmLog")).isDir());
    EXPECT_EQ(log->AlarmLogFilePath(), home.file("AlarmLog/A_250314_01.TXT"));
    // Removed while running: made again at the next line.
    QDir(home.file("AlarmLog")).removeRecursively();
    log->WriteSensorAlarm(3, 0, 1, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 2);
}

TEST_F(AlarmLogTest, ALineThatMissesTheFileStillReachesTheWindow)
{
    // A plain file where the folder should be: no folder can be made.
    home.write("AlarmLog", "not a folder");
    std::vector<QString> problems;
    CLog log(CLog::kAlarmLogKind, app, {}, [&](const QString& text) { problems.push_back(text); });
    log.setSink(&sink);
    log.WriteSensorAlarm(3, 0, 1, 0);
    log.WriteSensorAlarm(3, 0, 1, 0);
    ASSERT_EQ(sink.lines().size(), 2u);
    EXPECT_TRUE(sink.lines()[0].text.endsWith("Communication Error"));
    EXPECT_TRUE(sink.lines()[0].posted);
    // Reported once for the cause, not for every line.
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_EQ(home.read("AlarmLog"), "not a folder");
    // The latch moved all the same: the log holds what it has been told.
    EXPECT_EQ(log.SensorAlarmBits(3), 1);
}

TEST_F(AlarmLogTest, AnOldFileThatCannotBeDeletedStillLetsTheLineThrough)
{
    settings("[ALMLOG]\r\nALogDirSize=1000\r\n");
    makeFile("A_250101_01.TXT", 2000);
    ImmutableFile stuck(home.file("AlarmLog/A_250101_01.TXT"));
    if (!stuck.ok())
        GTEST_SKIP() << "this file system cannot make a file undeletable";
    std::vector<QString> problems;
    CLog log(CLog::kAlarmLogKind, app, {}, [&](const QString& text) { problems.push_back(text); });
    log.setSink(&sink);
    log.WriteSensorAlarm(3, 2, 1, 0);
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 2);
    EXPECT_EQ(sink.lines().size(), 1u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].contains("A_250101_01.TXT")) << qPrintable(problems[0]);
}

TEST_F(AlarmLogTest, SeveralThreadsWriteWholeLines)
{
    auto log = makeLog();
    trendDocument({1}, true, false, false, {1e-9f, 1e-4f});
    constexpr int kWorkers = 8;
    constexpr int kCalls = 500;
    constexpr int kJudgements = 300;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&log, w] {
            for (int i = 0; i < kCalls; ++i)
                log->WriteSensorAlarm(1 + w, 0, 1, 0);
        });
    for (int i = 0; i < kJudgements; ++i)
        log->WritePressureAlarm(doc.get(), 1, 3, i % 2, 0.0f, 0);
    for (std::thread& t : workers)
        t.join();

    const QByteArray bytes = file("A_250314_01.TXT");
    const QList<QByteArray> all = bytes.split('\n');
    ASSERT_EQ(all.size(), 1 + kWorkers * kCalls + kJudgements + 1); // header, lines, the empty rest
    EXPECT_EQ(all[0], kHeader + "\r");
    int device = 0, judgement = 0;
    for (qsizetype i = 1; i + 1 < all.size(); ++i) {
        const QByteArray& l = all[i];
        ASSERT_TRUE(l.endsWith('\r')) << i;
        if (l.endsWith("Communication Error\r")) {
            EXPECT_EQ(l.size(), 81 + 19 + 1);
            ++device;
        } else {
            EXPECT_TRUE(l.endsWith("Error Upper\r") || l.endsWith("Error Upper OK\r")) << l.constData();
            ++judgement;
        }
    }
    EXPECT_EQ(device, kWorkers * kCalls);
    EXPECT_EQ(judgement, kJudgements);
    EXPECT_EQ(sink.lines().size(), size_t(kWorkers * kCalls + kJudgements));
    EXPECT_EQ(sink.waits(), kWorkers * kCalls);
    for (int n = 1; n <= kWorkers; ++n)
        EXPECT_EQ(log->SensorAlarmBits(n), 1);
}
