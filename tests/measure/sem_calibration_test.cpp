// The arithmetic of the SEM sensitivity calibration: the target window, the
// steps of both variants and the bytes of their log rows.
#include "measure/sem_calibration.h"

#include "platform/write_failures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ztx;
using namespace ztx::semcal;

TEST(SemCalibrationWindow, BothBoundsLieInside)
{
    struct Case
    {
        std::vector<float> values;
        double target;
        bool inside;
    };
    const Case cases[] = {
        {{0.85f, 1.15f, 1.0f, 1.0f, 1.0f}, 1.0, true},
        {{1.7f, 2.3f, 2.0f, 2.0f, 2.0f}, 2.0, true},
        {{0.8499f, 1.0f, 1.0f, 1.0f, 1.0f}, 1.0, false},
        {{1.0f, 1.0f, 1.0f, 1.0f, 1.1501f}, 1.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(allInWindow(c.values, c.target), c.inside) << c.values[0] << " .. " << c.values[4];
}

TEST(SemCalibrationSteps, TargetCurrentStepsByTenOnlyForAKindTwoHeadTenTimesAway)
{
    struct Case
    {
        int kind, setting;
        double V, W;
        SemStep expected;
    };
    // Bounds 0..1000.
    const Case cases[] = {
        {2, 100, 10.0, 1.0, {false, 110}},  // V exactly 10 W
        {2, 100, 9.99, 1.0, {false, 101}},
        {2, 997, 10.0, 1.0, {false, 1000}}, // capped
        {2, 1000, 2.0, 1.0, {true, 1000}},  // at the maximum
        {2, 100, 1.0, 10.0, {false, 90}},   // W exactly 10 V
        {2, 100, 1.0, 9.99, {false, 99}},
        {2, 5, 1.0, 10.0, {false, 0}},      // floored
        {2, 0, 1.0, 2.0, {true, 0}},        // at the minimum
        {1, 100, 100.0, 1.0, {false, 101}}, // other kinds: one step
        {1, 100, 1.0, 1.0, {false, 99}},    // equal lowers
        {1, 1000, 2.0, 1.0, {true, 1000}},
    };
    for (const Case& c : cases) {
        const SemStep s = targetCurrentStep(c.kind, c.setting, 0, 1000, c.V, c.W);
        EXPECT_EQ(s.limit, c.expected.limit) << c.kind << " " << c.setting << " " << c.V << " " << c.W;
        EXPECT_EQ(s.setting, c.expected.setting) << c.kind << " " << c.setting << " " << c.V << " " << c.W;
    }
}

TEST(SemCalibrationSteps, GainStepsByFiftyOrTwentyOnAKindTwoHead)
{
    struct Case
    {
        int kind, setting;
        double g, E;
        SemStep expected;
    };
    const Case cases[] = {
        {2, 100, 2.0, 1.0, {false, 150}}, // g exactly 2 E
        {2, 100, 1.99, 1.0, {false, 120}},
        {2, 995, 1.5, 1.0, {false, 1000}}, // 5 below the maximum, raised by 20
        {2, 1000, 1.5, 1.0, {true, 1000}},
        {2, 100, 1.0, 2.0, {false, 50}},
        {2, 100, 1.0, 1.5, {false, 80}},
        {2, 10, 1.0, 1.5, {false, 0}},
        {2, 0, 1.0, 1.5, {true, 0}},
        {1, 100, 5.0, 1.0, {false, 101}},
        {1, 100, 1.0, 5.0, {false, 99}},
    };
    for (const Case& c : cases) {
        const SemStep s = gainStep(c.kind, c.setting, 0, 1000, c.g, c.E);
        EXPECT_EQ(s.limit, c.expected.limit) << c.kind << " " << c.setting << " " << c.g << " " << c.E;
        EXPECT_EQ(s.setting, c.expected.setting) << c.kind << " " << c.setting << " " << c.g << " " << c.E;
    }
}

namespace {

std::string sp(int n)
{
    return std::string(size_t(n), ' ');
}

const LogStamp kStamp{2026, 12, 28, 7, 5, 9};

} // namespace

TEST(SemCalibrationLog, TargetHeaderAndRowHaveTheirSpacesAndThreeExponentDigits)
{
    EXPECT_EQ(targetLogHeader(0).toStdString(),
              "\"Calib. date\", \"Time\",     \"Mass No.\", \"Calib. press.[Pa]\",   \"Calib. current[A]\", \"SEM "
              "voltage at end[kV]\"\r\n");
    EXPECT_EQ(targetLogHeader(1).toStdString(),
              "\"Calib. date\", \"Time\",     \"Mass No.\", \"Calib. press.[Torr]\", \"Calib. current[A]\", \"SEM "
              "voltage at end[kV]\"\r\n");
    EXPECT_EQ(targetLogHeader(2).toStdString(),
              "\"Calib. date\", \"Time\",     \"Mass No.\", \"Calib. press.[mbar]\", \"Calib. current[A]\", \"SEM "
              "voltage at end[kV]\"\r\n");
    EXPECT_EQ(targetLogRow(kStamp, 28, 1.23e-4f, 4.56e-9f, -1500).toStdString(),
              "\"2026/12/28\"," + sp(2) + "\"07:05:09\"," + sp(2) + " 28," + sp(8) + "1.23E-004," + sp(13)
                  + "4.56E-009," + sp(11) + "1.500\r\n");
}

TEST(SemCalibrationLog, GainHeaderAndRowHaveTheirSpaces)
{
    EXPECT_EQ(gainLogHeader(0).toStdString(),
              "\"Calib. date\", \"Time\",     \"Mass No.\", \"FC Ion Current[A]\", \"TP during FC[Pa]\",   \"SEM Ion "
              "Current[A]\", \"TP during SEM[Pa]\",   \"Setting Gain\", \"SEM voltage at end[kV]\"\r\n");
    EXPECT_EQ(gainLogHeader(1).toStdString(),
              "\"Calib. date\", \"Time\",     \"Mass No.\", \"FC Ion Current[A]\", \"TP during FC[Torr]\", \"SEM Ion "
              "Current[A]\", \"TP during SEM[Torr]\", \"Setting Gain\", \"SEM voltage at end[kV]\"\r\n");
    EXPECT_EQ(gainLogRow(kStamp, 4, 1e-10f, 2e-4f, 3e-7f, 4e-4f, 1000, 1250).toStdString(),
              "\"2026/12/28\"," + sp(1) + "\"07:05:09\"," + sp(2) + "  4," + sp(10) + "1.00E-010," + sp(12)
                  + "2.00E-004," + sp(12) + "3.00E-007," + sp(12) + "4.00E-004," + sp(12) + "  1000," + sp(11)
                  + "-1.250\r\n");
}

TEST(SemCalibrationLog, TheHeaderGoesOnlyIntoAnEmptyFileAndAFolderThatIsNoFileIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ADJUST3.TXT"));
    ASSERT_TRUE(appendLogRow(path, "H\r\n", "R1\r\n"));
    ASSERT_TRUE(appendLogRow(path, "H\r\n", "R2\r\n"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("H\r\nR1\r\nR2\r\n"));

    std::vector<QString> reports;
    forgetWriteFailures();
    setWriteFailureSink([&](const QString& text) { reports.push_back(text); });
    EXPECT_FALSE(appendLogRow(dir.path(), "H\r\n", "R\r\n")); // a folder
    EXPECT_FALSE(appendLogRow(dir.path(), "H\r\n", "R\r\n"));
    setWriteFailureSink({});
    forgetWriteFailures();
    EXPECT_EQ(reports.size(), 1u);
}
