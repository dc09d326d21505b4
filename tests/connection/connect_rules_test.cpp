// What the connection decides from the sensor's type, its recipes and its
// settings files, and the DAC table read with its stand-in values.
#include "common/temp_home.h"

#include "connection/dac_table_read.h"
#include "platform/clock.h"
#include "protocol/table_replies.h"
#include "recipes/recipe_record.h"
#include "recipes/recipe_store.h"
#include "settings/connection_rules.h"
#include "settings/he_proof_settings.h"
#include "settings/sensor_type_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace ztx;

namespace {

SensorTypeRecord typeRecord(const char* line)
{
    SensorTypeRecord r;
    EXPECT_TRUE(parseSensorTypeLine(line, r));
    return r;
}

TEST(HeadFamily, FromTheModelLabel)
{
    const std::pair<const char*, int> cases[] = {
        {"TDW2-201F,1", 4}, {"TDW302,1", 5}, {"KDW202,1", 3},     {"PDW051,1", 1},
        {"MDW101,2", 2},    {"XYZ100,1", 0}, {"TDW2-201FX,1", 5},
    };
    for (const auto& [line, family] : cases)
        EXPECT_EQ(typeRecord(line).familyCode(), family) << line;
    EXPECT_EQ(kvToSettingFactor(1), -100);
    EXPECT_EQ(kvToSettingFactor(2), -1000);
}

TEST(Sensitivity, QuotientOfThePairWithoutInfiniteFactors)
{
    EXPECT_FLOAT_EQ(sensitivityQuotient(1e-2f, 1e-9f), 1e7f);
    EXPECT_EQ(sensitivityQuotient(1e-2f, 0.0f), 0.0f);
    EXPECT_EQ(sensitivityQuotient(1e-2f, NAN), 0.0f);
}

class RecipeFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        type_ = typeRecord("PDW101,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,0,61");
        fit_ = {3, &type_, 1};
    }
    RecipeRecord& put(int slot, int mode)
    {
        RecipeRecord& r = store_[slot];
        r = RecipeRecord{};
        r.mode = qint8(mode);
        r.sensorType = 3;
        r.scanFirstMass = 1;
        r.scanLastMass = 100;
        return r;
    }

    SensorTypeRecord type_;
    RecipeFit fit_;
    RecipeStore store_;
};

TEST_F(RecipeFitTest, WhatMakesARecipeUnusable)
{
    put(1, MeasureScan);
    EXPECT_TRUE(isRecipeUsable(store_, 1, fit_));
    put(2, MeasureScan).scanLastMass = 101;
    put(3, MeasureScan).sensorType = 4;
    put(4, MeasureDegas);
    RecipeRecord& trend = put(5, MeasureTrend);
    trend.channelMass[3] = 200; // off: does not count
    RecipeRecord& trendOn = put(6, MeasureTrend);
    trendOn.channelMass[3] = 200;
    trendOn.channelOn[3] = 1;
    put(7, MeasureAnalog).analogLastMass = 150;
    put(8, MeasureNone);
    const std::pair<int, bool> cases[] = {{2, false}, {3, false}, {4, false},  {5, true},    {6, false},
                                          {7, false}, {8, false}, {-1, false}, {5000, false}};
    for (const auto& [slot, usable] : cases)
        EXPECT_EQ(isRecipeUsable(store_, slot, fit_), usable) << slot;

    RecipeFit badEmission = fit_;
    badEmission.emissionIndex = 3;
    EXPECT_FALSE(isRecipeUsable(store_, 1, badEmission));
}

TEST_F(RecipeFitTest, ConnectionTakesTheLastRecipeElseTheTypeDefault)
{
    put(5, MeasureTrend);
    put(61, MeasureScan);
    EXPECT_EQ(connectionRecipe(store_, 5, fit_), 5);
    EXPECT_EQ(connectionRecipe(store_, -1, fit_), 61);
    put(5, MeasureScan).sensorType = 0;
    EXPECT_EQ(connectionRecipe(store_, 5, fit_), 61);
    store_[61].mode = MeasureNone;
    EXPECT_EQ(connectionRecipe(store_, 5, fit_), std::nullopt);
}

TEST(HeSettleTime, ChannelsTimesDwell)
{
    RecipeRecord r{};
    r.mode = MeasureTrend;
    r.channelOn[0] = r.channelOn[4] = r.channelOn[19] = 1;
    r.speedIndex = 2;
    EXPECT_EQ(heSettleTimeMs(r), 600);
    const std::pair<int, int> dwell[] = {{0, 50}, {1, 100}, {2, 200}, {3, 500}, {4, 1000}, {5, 2000}, {-1, 2000}};
    for (const auto& [speed, ms] : dwell)
        EXPECT_EQ(trendDwellMs(speed), ms) << speed;
}

TEST(BackgroundChannel, Ch20CarriesTheBackgroundMassOfATrendRecipe)
{
    RecipeRecord r{};
    r.mode = MeasureTrend;
    EXPECT_FALSE(applyBackgroundChannel(r, 40, false));
    EXPECT_FALSE(applyBackgroundChannel(r, 0, true));
    EXPECT_TRUE(applyBackgroundChannel(r, 40, true));
    EXPECT_EQ(r.channelMass[19], 40);
    EXPECT_EQ(r.channelOn[19], 1);
    r.mode = MeasureScan;
    EXPECT_FALSE(applyBackgroundChannel(r, 40, true));
}

TEST(HeStartChecks, RefuseWithTheirTextsInOrder)
{
    RecipeRecord r{};
    r.mode = MeasureTrend;
    r.channelMass[2] = 4;
    r.channelOn[2] = 1;
    const QString tail = "To execute measurement, set the unit of vertical axis to [A] or deselect automatic "
                         "calibration of He sensitivity calibrating conditions.";
    struct Case
    {
        int unitY, pressureUnit;
        bool sem;
        QString text;
    };
    const Case cases[] = {
        {1, 0, true, "The unit of vertical axis is set to [Pa]. Stop measurement. \n" + tail},
        {1, 1, true, "The unit of vertical axis is set to [Torr]. Stop measurement. \n" + tail},
        {1, 2, false, "The unit of vertical axis is set to [mbar]. Stop measurement. \n" + tail},
        {2, 0, true, "The unit of vertical axis is set to [ppm]. Stop measurement. \n" + tail},
        {0, 0, false,
         "SEM is OFF. Stop measurement. \nTo execute measurement, select SEM on \"Control panel\" or "
         "deselect automatic calibration of He sensitivity calibrating conditions."},
    };
    for (const Case& c : cases) {
        r.trendUnitY = qint8(c.unitY);
        const HeStartCheck check = checkHeCalibrationStart(r, {c.unitY, c.pressureUnit, c.sem});
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.refusal, c.text);
    }
    r.trendUnitY = 0;
    HeStartCheck ok = checkHeCalibrationStart(r, {0, 0, true});
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.heChannel, 2);
    r.channelOn[2] = 0;
    EXPECT_EQ(checkHeCalibrationStart(r, {0, 0, true}).refusal,
              "Mass number 4 is out of measurement. Stop measurement. \nTo execute measurement, set mass number 4 "
              "as the object of measurement or deselect automatic calibration of He sensitivity calibrating "
              "conditions.");
    EXPECT_EQ(QString(kHeStartCaption), "Stop measurement");
}

// A sensor that answers the table reads from a map; missing commands fail.
struct TableSensor
{
    std::map<QByteArray, QByteArray> replies;
    std::vector<std::pair<QByteArray, int>> asked;
    std::vector<std::pair<QByteArray, bool>> done;

    DacTableReadHooks hooks()
    {
        DacTableReadHooks h;
        h.read = [this](QByteArrayView command, int length) {
            asked.emplace_back(command.toByteArray(), length);
            const auto it = replies.find(command.toByteArray());
            return it != replies.end() && it->second.size() == length ? it->second : QByteArray();
        };
        h.readDone = [this](QByteArrayView command, bool ok) { done.emplace_back(command.toByteArray(), ok); };
        h.pause = [](int) {};
        return h;
    }
    void rows(const char* command, int base, int rows, int offset)
    {
        qint32 values[100];
        for (int i = 0; i < 10 * rows; ++i)
            values[i] = 20 * (base + i) + offset;
        replies[command] = buildDacRowsReply(1, base, values, rows);
    }
};

TEST(DacTableRead, FailedFirstReadOfRowFamiliesLeavesTheNominalTable)
{
    TableSensor sensor;
    DacTable dac{};
    EXPECT_EQ(readDacTable(1, 100, dac, sensor.hooks()), 1);
    EXPECT_EQ(dac[1], 10);
    EXPECT_EQ(dac[100], 1990);
    EXPECT_EQ(dac[101], 2010);
    EXPECT_EQ(dac[400], 7990);
    ASSERT_EQ(sensor.asked.size(), 1u);
    EXPECT_EQ(sensor.asked[0], std::make_pair(QByteArray("DP1"), 749));
    EXPECT_EQ(sensor.done[0], std::make_pair(QByteArray("DP1"), false));
}

TEST(DacTableRead, FamilyZeroReadsMassZeroAndFailsToTwentyAMass)
{
    TableSensor sensor;
    DacTable dac{};
    EXPECT_EQ(readDacTable(0, 100, dac, sensor.hooks()), 1);
    EXPECT_EQ(dac[0], 0);
    EXPECT_EQ(dac[1], 20);
    EXPECT_EQ(dac[400], 8000);
    EXPECT_EQ(sensor.asked[0], std::make_pair(QByteArray("DP1"), 1288));

    std::array<qint32, kDacHexValues> values{};
    for (int k = 0; k < kDacHexValues; ++k)
        values[size_t(k)] = 20 * k + 5;
    sensor.replies["DP1"] = buildDacHexReply(1, values);
    EXPECT_EQ(readDacTable(0, 100, dac, sensor.hooks()), 0);
    EXPECT_EQ(dac[0], 5);
    EXPECT_EQ(dac[100], 2005);
    EXPECT_EQ(dac[101], 2025); // continued from the maximum, not read
    // A maximum beyond the reply continues from its last mass.
    EXPECT_EQ(readDacTable(0, 300, dac, sensor.hooks()), 0);
    EXPECT_EQ(dac[255], 20 * 255 + 5);
    EXPECT_EQ(dac[256], 20 * 256 + 5);
}

TEST(DacTableRead, BlocksByMaximumMassAndAFailedMiddleBlock)
{
    TableSensor sensor;
    sensor.rows("DP1", 1, 10, 3);
    sensor.rows("DP3", 201, 10, 7);
    sensor.rows("DP13", 301, 10, 9);
    DacTable dac{};
    EXPECT_EQ(readDacTable(2, 400, dac, sensor.hooks()), 1);
    std::vector<QByteArray> asked;
    for (const auto& a : sensor.asked)
        asked.push_back(a.first);
    EXPECT_EQ(asked, (std::vector<QByteArray>{"DP1", "DP2", "DP3", "DP13"}));
    EXPECT_EQ(dac[100], 2003);
    EXPECT_EQ(dac[150], 2003 + 20 * 50); // DP2 failed: continued from mass 100
    EXPECT_EQ(dac[201], 20 * 201 + 7);
    EXPECT_EQ(dac[400], 8009);

    TableSensor fifty;
    fifty.rows("DP1", 1, 5, 1);
    DacTable small{};
    EXPECT_EQ(readDacTable(1, 50, small, fifty.hooks()), 0);
    EXPECT_EQ(fifty.asked.size(), 1u);
    EXPECT_EQ(fifty.asked[0].second, 389);
    EXPECT_EQ(small[50], 1001);
    EXPECT_EQ(small[51], 1021);
    EXPECT_EQ(small[400], 1001 + 20 * 350);
}

TEST(DacTableRead, UnknownFamilyLeavesTheTable)
{
    TableSensor sensor;
    DacTable dac{};
    dac[7] = 77;
    EXPECT_EQ(readDacTable(5, 100, dac, sensor.hooks()), 0);
    EXPECT_EQ(dac[7], 77);
    EXPECT_TRUE(sensor.asked.empty());
    EXPECT_EQ(dacReadErrorText(3), "Sensor3\nThe communication error occurred \nby the mass calibration values.");
}

TEST(HeElapsedDays, CalendarCases)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"2024/03/15", "2024/03/15", 1},  {"2023/12/31", "2024/01/01", 2}, {"2023/03/01", "2024/03/01", 367},
        {"2024/02/28", "2024/03/01", 3},  {"2100/02/28", "2100/03/01", 2}, {"2020/01/01", "2024/01/01", 1462},
        {"2024/03/16", "2024/03/15", -1}, {"2024/3/5", "2024/03/05", 1},   {"24/03/15", "2024/03/15", 0},
        {"2024/00/15", "2024/03/15", 0},  {"2024/03/", "2024/03/15", 0},   {"2024/13/01", "2024/03/15", 0},
        {"2024/01/32", "2024/03/15", 0},  {"2024/01/15", "2024/14/15", 0}, {"2024/12/31", "2025/01/01", 2},
    };
    for (const auto& [from, to, days] : cases)
        EXPECT_EQ(heElapsedDays(from, to), days) << from << " " << to;
}

TEST(HeProofSettings, ReadFromTheIniWithTheDayCountAndItsNotices)
{
    TempHome home;
    home.write("HeProof.INI", "[Sensor2]\r\nSemAdjFlag=1\r\nSemAdjTime3=17\r\nInitialIon=2.00E-08\r\n"
                              "SetDate=2024/03/06\r\n[Sensor3]\r\nSetDate=2024/04/01\r\nInitialIon=0\r\n");
    const CTime now(2024, 3, 15, 9, 30, 0);
    std::vector<HeProofNotice> notices;
    const HeProofSettings s =
        heProofSettingsAtConnection(true, home.file("HeProof.INI"), 2, "2024/03/15", now, &notices);
    EXPECT_EQ(s.semAdjFlag, 1);
    EXPECT_EQ(s.semAdjTime, (std::array<int, 6>{0, 1, 17, 3, 4, 5}));
    EXPECT_FLOAT_EQ(s.initialCurrent, 2e-8f);
    EXPECT_EQ(s.elapsedDays, 10);
    EXPECT_FLOAT_EQ(s.targetCurrent, float(2e-8 * std::pow(0.9997805, 10)));
    EXPECT_EQ(s.lastStartHour, 9);
    EXPECT_TRUE(s.readHistory);
    EXPECT_TRUE(notices.empty());

    const HeProofSettings late =
        heProofSettingsAtConnection(true, home.file("HeProof.INI"), 3, "2024/03/15", now, &notices);
    EXPECT_EQ(late.elapsedDays, 1);
    EXPECT_FLOAT_EQ(late.targetCurrent, 1e-8f);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].caption, "Fault of date");
    EXPECT_EQ(notices[1].caption, "Fault of targeted current value");
    EXPECT_EQ(notices[1].text,
              "The targeted current value of He sensitivity calibration is not correct. Set it at 1.00E-08.");

    // A missing section takes today's date and 1.00E-08.
    const HeProofSettings missing =
        heProofSettingsAtConnection(true, home.file("HeProof.INI"), 9, "2024/03/15", now, nullptr);
    EXPECT_EQ(missing.setDate, "2024/03/15");
    EXPECT_FLOAT_EQ(missing.initialCurrent, 1e-8f);
}

TEST(HeProofSettings, DefaultsWithoutTheOption)
{
    const HeProofSettings s =
        heProofSettingsAtConnection(false, QString(), 1, "2024/03/15", CTime(2024, 3, 15, 23, 0, 0), nullptr);
    EXPECT_EQ(s.semAdjFlag, 0);
    EXPECT_EQ(s.setDate, "2024/03/15");
    EXPECT_EQ(s.elapsedDays, 1);
    EXPECT_FLOAT_EQ(s.targetCurrent, float(1e-8 * 0.9997805));
    EXPECT_EQ(s.lastStartHour, 23);
    EXPECT_FALSE(s.readHistory);
}

} // namespace
