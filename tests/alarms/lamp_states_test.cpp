// The lamps of the Error & Warning windows computed from a document, without
// a window: the images by row switch, enable and latch, the staged naming,
// the ratio rows, the freeze, and the scan page.
#include "alarms/lamp_rig.h"

#include "alarms/lamp_states.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ztx;

namespace {

using L = LampImage;

class LampStatesTest : public ::testing::Test, public LampRig
{
};

void switchRow(RecipeRecord& r, int row, bool on)
{
    if (row <= 20)
        r.channelOn[row - 1] = on;
    else if (row == 21)
        r.run.ratio1On = on;
    else
        r.run.ratio2On = on;
}

struct TrendCase
{
    const char* what;
    bool staged;
    int row;
    int level;
    bool rowOn;
    bool enabled;
    bool latched;
    LampImage expected;
};

TEST_F(LampStatesTest, TrendLampsByRowEnableLatchAndNaming)
{
    const TrendCase cases[] = {
        {"an off channel stays grey although latched", false, 2, 0, false, true, true, L::Inactive},
        {"enabled, unlatched EL", false, 2, 0, true, true, false, L::ErrorDark},
        {"latched WH", false, 2, 2, true, true, true, L::WarningLit},
        {"enabled, unlatched WL", false, 2, 1, true, true, false, L::WarningDark},
        {"latched EH", false, 2, 3, true, true, true, L::ErrorLit},
        {"latched but disabled", false, 2, 3, true, false, true, L::Inactive},
        {"staged: latched level 0 is a warning", true, 2, 0, true, true, true, L::WarningLit},
        {"staged: unlatched level 2 is an error", true, 2, 2, true, true, false, L::ErrorDark},
        {"Ch20 latched", false, 20, 3, true, true, true, L::ErrorLit},
        {"Ratio1 follows its switch", false, 21, 0, true, true, true, L::ErrorLit},
        {"Ratio1 off", false, 21, 0, false, true, true, L::Inactive},
        {"Ratio2 latched WL", false, 22, 1, true, true, true, L::WarningLit},
    };
    for (const TrendCase& c : cases) {
        SCOPED_TRACE(c.what);
        app.PlcFlag = c.staged ? 1 : 0;
        RecipeRecord r = trendLampRecipe(0);
        switchRow(r, c.row, c.rowOn);
        r.channelThresholds.enables[c.row][c.level] = c.enabled;
        CPendrixZTXDoc& d = useDocument(r);
        ASSERT_EQ(d.StagedAlarmMode(), c.staged);
        d.RealTimeJudgement.latched(c.row)[size_t(c.level)] = c.latched;
        const std::optional<TrendLamps> lamps = trendLampStates(&d);
        ASSERT_TRUE(lamps);
        EXPECT_EQ(lamps->staged, c.staged);
        EXPECT_EQ(lamps->rows[size_t(c.row)][size_t(c.level)], c.expected);
        // No other lamp of the 22 rows lights or darkens.
        for (int row = 1; row <= 22; ++row)
            for (int level = 0; level < 4; ++level)
                if (row != c.row || level != c.level)
                    EXPECT_EQ(lamps->rows[size_t(row)][size_t(level)], L::Inactive) << row << "/" << level;
    }
}

TEST_F(LampStatesTest, NoDocumentOrPressureWarningOffFreezesTheLamps)
{
    EXPECT_FALSE(trendLampStates(nullptr));
    EXPECT_FALSE(scanLampStates(nullptr, 1));
    RecipeRecord r = trendLampRecipe();
    r.PressureWarningActive = 0;
    CPendrixZTXDoc& d = useDocument(r);
    EXPECT_FALSE(trendLampStates(&d));
    EXPECT_FALSE(scanLampStates(&d, 1));
}

TEST_F(LampStatesTest, ScanLampsOfAPageNeverStagedAndClampedToTheJudgedMasses)
{
    app.PlcFlag = 1;
    RecipeRecord r = scanLampRecipe(1, 100);
    r.scanThresholds.enables[300][0] = 1;
    r.scanThresholds.enables[300][1] = 1;
    r.scanThresholds.enables[7][2] = 1;
    CPendrixZTXDoc& d = useDocument(r);
    d.ScanJudgement.latched(300)[0] = 1;
    d.ScanJudgement.latched(7)[3] = 1; // latched, not enabled
    const std::optional<ScanLamps> last = scanLampStates(&d, 280);
    ASSERT_TRUE(last);
    // The page is 251..300: mass 300 is the last row.
    EXPECT_EQ((*last)[49][0], L::ErrorLit);
    EXPECT_EQ((*last)[49][1], L::WarningDark);
    EXPECT_EQ((*last)[48][0], L::Inactive);
    const std::optional<ScanLamps> first = scanLampStates(&d, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)[6][2], L::WarningDark); // mass 7
    EXPECT_EQ((*first)[6][3], L::Inactive);
    EXPECT_EQ(clampScanPage(0), 1);
    EXPECT_EQ(clampScanPage(-5), 1);
    EXPECT_EQ(clampScanPage(280), 251);
}

TEST_F(LampStatesTest, ImagesColoursHeadingsAndLabelTexts)
{
    EXPECT_EQ(lampRgb(L::ErrorLit), 0xFF0000u);
    EXPECT_EQ(lampRgb(L::ErrorDark), 0x800000u);
    EXPECT_EQ(lampRgb(L::WarningLit), 0xFFFF00u);
    EXPECT_EQ(lampRgb(L::WarningDark), 0x808000u);
    EXPECT_EQ(lampRgb(L::Inactive), 0x808080u);

    const auto staged = trendLampHeadings(true);
    ASSERT_EQ(staged.size(), 8u);
    const int xs[] = {75, 95, 118, 143, 240, 260, 283, 308};
    const char* names[] = {"W1", "W2", "E1", "E2"};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(staged[k].x, xs[k]);
        EXPECT_EQ(staged[k].text, QString::fromLatin1(names[k % 4]));
        EXPECT_EQ(staged[k].arrow, LampHeading::None);
    }
    const auto normal = trendLampHeadings(false);
    const int shafts[] = {85, 109, 132, 153, 250, 274, 297, 318};
    const char* plain[] = {"E", "W", "W", "E"};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(normal[k].x, xs[k]);
        EXPECT_EQ(normal[k].text, QString::fromLatin1(plain[k % 4]));
        EXPECT_EQ(normal[k].arrowX, shafts[k]);
        EXPECT_EQ(normal[k].arrow, k % 4 < 2 ? LampHeading::Down : LampHeading::Up);
    }

    EXPECT_EQ(channelLampLabel(1, 4), QStringLiteral(" Ch1    4"));
    EXPECT_EQ(channelLampLabel(10, 200), QStringLiteral(" Ch10 200"));
    EXPECT_EQ(channelLampLabel(9, -1234), QStringLiteral(" Ch9  -1234"));
    EXPECT_EQ(scanLampLabel(5, 1, 100), QStringLiteral("   5"));
    EXPECT_EQ(scanLampLabel(101, 1, 100), QStringLiteral(" ---"));
    EXPECT_EQ(scanLampLabel(0, 1, 100), QStringLiteral(" ---"));
}

struct MultiCase
{
    const char* what;
    int kind;
    int row;
    bool rowOn;
    int enables; // real time: bit per level; end of step: 1 warning, 2 error
    float reference;
    bool latched; // every level of the row
    std::array<LampImage, 4> expected;
    const char* text; // end of step only
};

TEST_F(LampStatesTest, MultiAlarmBlocksByRowEnableReferenceAndLatch)
{
    const MultiCase cases[] = {
        {"off channel, Idle", 1, 2, false, 0xF, 0, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"off channel, Max", 3, 2, false, 3, 1.5e-9f, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"Idle armed", 1, 2, true, 0xF, 0, false, {L::ErrorDark, L::WarningDark, L::WarningDark, L::ErrorDark}, ""},
        {"Process latched", 2, 2, true, 0xF, 0, true, {L::ErrorLit, L::WarningLit, L::WarningLit, L::ErrorLit}, ""},
        {"Idle EL disabled", 1, 2, true, 0xE, 0, true, {L::Inactive, L::WarningLit, L::WarningLit, L::ErrorLit}, ""},
        {"Max warning only", 3, 1, true, 1, 1.5e-9f, false,
         {L::Inactive, L::WarningDark, L::WarningDark, L::Inactive}, " 1.50e-009"},
        {"Max warning only, latched", 3, 1, true, 1, 1.5e-9f, true,
         {L::Inactive, L::WarningLit, L::WarningLit, L::Inactive}, " 1.50e-009"},
        {"Min error only", 4, 1, true, 2, 2.0e-7f, false, {L::ErrorDark, L::Inactive, L::Inactive, L::ErrorDark},
         " 2.00e-007"},
        {"Ave reference 0", 5, 1, true, 3, 0.0f, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"Ave reference below 0", 5, 1, true, 3, -1.0f, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive},
         ""},
        {"Max reference not a number", 3, 1, true, 3, std::numeric_limits<float>::infinity(), true,
         {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"Max no enable", 3, 1, true, 0, 1.0e-9f, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"Ratio1 on, Ave", 5, 21, true, 3, 1.0e-9f, true, {L::ErrorLit, L::WarningLit, L::WarningLit, L::ErrorLit},
         " 1.00e-009"},
        {"Ratio2 off", 4, 22, false, 3, 1.0e-9f, true, {L::Inactive, L::Inactive, L::Inactive, L::Inactive}, ""},
        {"Ch20 Min", 4, 20, true, 3, 1.0e-9f, true, {L::ErrorLit, L::WarningLit, L::WarningLit, L::ErrorLit},
         " 1.00e-009"},
    };
    app.PlcFlag = 1; // never staged
    app.MultiAlarmFlag = 1;
    for (const MultiCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecipeRecord r = trendLampRecipe(0);
        switchRow(r, c.row, c.rowOn);
        if (c.kind <= 2) {
            ThresholdTable& t = c.kind == 1 ? r.realTimeIdle : r.realTimeProcess;
            for (int l = 0; l < 4; ++l)
                t.enables[c.row][l] = (c.enables >> l) & 1;
        } else {
            EndOfStepThresholdTable& t = c.kind == 3 ? r.endOfStepMax : c.kind == 4 ? r.endOfStepMin : r.endOfStepAve;
            t.enables[c.row][0] = c.enables & 1;
            t.enables[c.row][1] = (c.enables >> 1) & 1;
        }
        CPendrixZTXDoc& d = useDocument(r);
        if (c.kind >= 3)
            d.EndOfStepLimit.limit[size_t(c.kind - 3)][size_t(c.row)][4] = c.reference;
        if (c.latched)
            d.MultiAlarmJudgement.kind[size_t(c.kind)].latched(c.row) = {1, 1, 1, 1, 4};
        const std::optional<MultiAlarmLamps> lamps = multiAlarmLampStates(&d);
        ASSERT_TRUE(lamps);
        EXPECT_EQ(lamps->rows[size_t(c.kind)][size_t(c.row)], c.expected);
        if (c.kind >= 3)
            EXPECT_EQ(lamps->reference[size_t(c.kind - 3)][size_t(c.row)], QString::fromLatin1(c.text));
        // Nothing else lights.
        for (int k = 1; k <= 5; ++k)
            for (int row = 1; row <= 22; ++row)
                if (k != c.kind || row != c.row)
                    for (int l = 0; l < 4; ++l)
                        EXPECT_EQ(lamps->rows[size_t(k)][size_t(row)][size_t(l)], L::Inactive) << k << "/" << row;
    }
    RecipeRecord off = trendLampRecipe();
    off.PressureWarningActive = 0;
    EXPECT_FALSE(multiAlarmLampStates(&useDocument(off)));
    EXPECT_FALSE(multiAlarmLampStates(nullptr));
}

} // namespace
