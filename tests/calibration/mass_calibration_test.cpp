// The window-free rules of the mass-number calibration: setting and
// deleting a point at the cursor, the peak search of the automatic
// calibration and its choice in AutoMassCalib.INI.
#include "calibration/auto_mass_calibration.h"
#include "calibration/calibration_point_setting.h"
#include "common/temp_home.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ztx;

namespace {

CalibrationPoints evenTable()
{
    CalibrationPoints p{};
    for (int m = 0; m < DataFileDocument::Masses; ++m)
        p[size_t(m)].dac = 20 * m - 10;
    return p;
}

// Scripted answers; each question asked is recorded.
class ScriptedQuestions : public CalibrationPointQuestions
{
public:
    bool deleteAnswer = false;
    std::optional<int> mass;
    bool replaceAnswer = false;
    std::vector<std::string> asked;
    float shownMass = -1;
    int proposed = -1;

    bool confirmDelete(int m) override
    {
        asked.push_back("delete " + std::to_string(m));
        return deleteAnswer;
    }
    std::optional<int> askMass(int dac, float a, int p) override
    {
        asked.push_back("mass at " + std::to_string(dac));
        shownMass = a;
        proposed = p;
        return mass;
    }
    bool confirmReplace(int m) override
    {
        asked.push_back("replace " + std::to_string(m));
        return replaceAnswer;
    }
};

TEST(CalibrationPointSetting, SetReplaceDeleteAndCancelAtTheCursor)
{
    struct Case
    {
        const char* name;
        int cursor;
        std::optional<int> mass;
        bool yes;
        CalibrationPointChange change;
        int count;     // after
        int dacOf18;   // point DAC of mass 18 after
        const char* asked;
    };
    // Mass 18 is set at DAC 350 before each case, mass 28 at 350 too.
    const Case cases[] = {
        {"free DAC, OK 44", 870, 44, false, CalibrationPointChange::Added, 3, 350, "mass at 870"},
        {"free DAC, Cancel", 870, std::nullopt, false, CalibrationPointChange::None, 2, 350, "mass at 870"},
        {"set mass, Yes", 360, 18, true, CalibrationPointChange::Replaced, 2, 360, "mass at 360,replace 18"},
        {"set mass, No", 360, 18, false, CalibrationPointChange::None, 2, 350, "mass at 360,replace 18"},
        {"on a point, Yes", 350, std::nullopt, true, CalibrationPointChange::Deleted, 1, -1, "delete 18"},
        {"on a point, No", 350, std::nullopt, false, CalibrationPointChange::None, 2, 350, "delete 18"},
    };
    for (const Case& c : cases) {
        CalibrationPoints p = evenTable();
        qint32 count = 0;
        addCalibrationPoint(p, count, 18, 350);
        addCalibrationPoint(p, count, 28, 350);
        ScriptedQuestions q;
        q.mass = c.mass;
        q.deleteAnswer = q.replaceAnswer = c.yes;
        EXPECT_EQ(setCalibrationPointAt(p, count, c.cursor, 100, q), c.change) << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_EQ(countCalibrationPoints(p), c.count) << c.name;
        EXPECT_EQ(p[18].pointDac, c.dacOf18) << c.name;
        std::string asked;
        for (const std::string& a : q.asked)
            asked += (asked.empty() ? "" : ",") + a;
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

TEST(CalibrationPointSetting, TheDialogIsOfferedTheRoundedMassWithinTheMaximum)
{
    CalibrationPoints p = evenTable();
    qint32 count = 0;
    ScriptedQuestions q;
    setCalibrationPointAt(p, count, 240, 100, q); // 12.5
    EXPECT_FLOAT_EQ(q.shownMass, 12.5f);
    EXPECT_EQ(q.proposed, 13);
    setCalibrationPointAt(p, count, 4000, 100, q);
    EXPECT_EQ(q.proposed, 100);
    p[1].dac = p[2].dac = 40;
    setCalibrationPointAt(p, count, 5, 100, q);
    EXPECT_FLOAT_EQ(q.shownMass, 2.0f);
}

// A sweep of 2000 points: a flat noise of 1 and Gaussian peaks of 1000 at
// the given points.
std::vector<float> sweepWithPeaks(std::initializer_list<int> at)
{
    std::vector<float> s(2000, 1.0f);
    for (int p : at)
        for (int i = std::max(0, p - 30); i < std::min(2000, p + 30); ++i)
            s[size_t(i)] += float(1000.0 * std::exp(-0.5 * std::pow((i - p) / 5.0, 2)));
    return s;
}

MassChoice choiceOf(std::initializer_list<int> masses)
{
    MassChoice c{};
    for (int m : masses)
        c[size_t(m - 1)] = 1;
    return c;
}

TEST(AutoMassCalibration, PeaksNearTheirNominalPointsAreFound)
{
    const DacValues table = dacTableOf(evenTable()); // mass m at 20m - 10
    // 3 points below nominal (4: 70, 18: 350, 28: 550, 44: 870); mass 20 has
    // no peak and stays at its nominal point.
    const std::vector<float> s = sweepWithPeaks({67, 347, 547, 867});
    const AutoMassSearch r = searchMassPeaks(s.data(), 2000, table, choiceOf({44, 4, 18, 28, 20}));
    EXPECT_EQ(r.rangeOverMass, 0);
    EXPECT_NEAR(r.noiseLevel, 1.0, 1e-6);
    ASSERT_EQ(r.points.size(), 5u);
    const int expected[][2] = {{4, 67}, {18, 347}, {20, 390}, {28, 547}, {44, 867}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.points[i].mass, expected[i][0]);
        EXPECT_EQ(r.points[i].dac, expected[i][1]) << expected[i][0];
    }
}

TEST(AutoMassCalibration, APeakAtTheEdgeOrOutsideTheSweepIsRangeOver)
{
    const DacValues table = dacTableOf(evenTable());
    const std::vector<float> s = sweepWithPeaks({70, 342, 550});
    AutoMassSearch r = searchMassPeaks(s.data(), 2000, table, choiceOf({4, 18, 28}));
    EXPECT_EQ(r.rangeOverMass, 18);
    EXPECT_EQ(r.points.size(), 1u);
    // Mass 100's nominal point lies past a sweep of 1000 points, and a sweep
    // of no points has none at all.
    r = searchMassPeaks(s.data(), 1000, table, choiceOf({4, 100}));
    EXPECT_EQ(r.rangeOverMass, 100);
    r = searchMassPeaks(s.data(), 0, table, choiceOf({4}));
    EXPECT_EQ(r.rangeOverMass, 4);
    EXPECT_EQ(rangeOverText(18, 100), "Range Over. amu=18 amu(max)=100");
}

TEST(AutoMassCalibration, TheChoiceIsKeptPerSensorInTheIni)
{
    TempHome home;
    const QString file = home.file("AutoMassCalib.INI");
    home.write("AutoMassCalib.INI", "[Sensor1]\r\n4=1\r\n18=2\r\n28=1\r\n150=1\r\n0=1\r\n[Sensor2]\r\n44=1\r\n");
    const MassChoice read = readAutoMassChoice(file, 1, 100);
    EXPECT_EQ(read, choiceOf({4, 28})); // 18=2 chooses nothing, 150 is above the maximum
    // The masses' keys are rewritten; "0" is no mass's and stays.
    ASSERT_TRUE(writeAutoMassChoice(file, 1, choiceOf({18, 28, 44})));
    EXPECT_EQ(home.read("AutoMassCalib.INI"),
              "[Sensor1]\r\n18=1\r\n28=1\r\n0=1\r\n44=1\r\n[Sensor2]\r\n44=1\r\n");
    QString error;
    EXPECT_FALSE(writeAutoMassChoice(home.file("missing/AutoMassCalib.INI"), 1, read, &error));
}

} // namespace
