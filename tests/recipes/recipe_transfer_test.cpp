// A stored recipe into the editor's values and back.
#include "recipes/recipe_transfer.h"
#include "recipes/recipe_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>

using namespace ztx;

namespace {

// A recipe whose every byte tells where it is.
std::unique_ptr<RecipeRecord> distinctRecord(int mode)
{
    auto r = std::make_unique<RecipeRecord>();
    auto* bytes = reinterpret_cast<unsigned char*>(r.get());
    for (size_t i = 0; i < sizeof(RecipeRecord); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    r->setName("Distinct");
    r->mode = qint8(mode);
    return r;
}

std::vector<size_t> changedBytes(const RecipeRecord& a, const RecipeRecord& b)
{
    std::vector<size_t> out;
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(RecipeRecord); ++i)
        if (x[i] != y[i])
            out.push_back(i);
    return out;
}

bool within(const std::vector<size_t>& changed, size_t from, size_t size)
{
    for (size_t i : changed)
        if (i >= from && i < from + size)
            return true;
    return false;
}

// A recipe that already satisfies the storing rules, so that a round trip
// without edits stores it byte for byte.
std::unique_ptr<RecipeRecord> canonicalScan()
{
    auto r = std::make_unique<RecipeRecord>(neutralRecipeRecord());
    r->setName("Scan 1-100");
    r->mode = MeasureScan;
    r->sensorType = 0;
    r->familyCode = 2;
    r->scanFirstMass = 1;
    r->scanLastMass = 100;
    r->run.scanRunKind = 1;
    r->run.scanEndTimeMinutes = 90;
    r->run.scanIntervalTenths = 25;
    return r;
}

} // namespace

TEST(RecipeTransfer, AScanRecipeSwitchedToTrendKeepsItsScanFields)
{
    auto before = distinctRecord(MeasureScan);
    RecipeEditorValues v;
    recipeToEditor(*before, v);
    v.modeIndex = 1; // Trend
    v.channelMass[0] = 28;
    v.channelOn[0] = 1;
    v.trendEndHours = 1;
    v.trendEndMinutes = 2;
    v.trendInterval = 2.5f;
    v.realTimeIdle.values[1][0][0] = 1e-9f;
    v.scanFirstMass = 5;
    v.scanThresholds.values[10][0][0] = 9e-9f;
    v.gasAlarm.keepOutput = 77;
    const RecipeRecord after = editorToRecipe(*before, v, {0, 2, 100, 0});
    const auto changed = changedBytes(*before, after);
    EXPECT_EQ(after.channelMass[0], 28);
    EXPECT_EQ(after.run.trendEndTimeMinutes, 62);
    EXPECT_EQ(after.run.trendIntervalTenths, 25);
    EXPECT_EQ(after.realTimeIdle.values[1][0][0], 1e-9f);
    EXPECT_FALSE(within(changed, RecipeOffset::ScanFirstMass, 4));
    EXPECT_FALSE(within(changed, offsetof(RecipeRecord, run.scanRunKind), 16));
    EXPECT_FALSE(within(changed, offsetof(RecipeRecord, scanThresholds), sizeof(ScanThresholdTable)));
    EXPECT_FALSE(within(changed, offsetof(RecipeRecord, gasAlarm), sizeof(RecipeGasAlarm)));
    EXPECT_FALSE(within(changed, offsetof(RecipeRecord, defaultFlag), 4));
    EXPECT_FALSE(within(changed, offsetof(RecipeRecord, reserved55), 1));
}

TEST(RecipeTransfer, TheRecodingsOfTheWayBack)
{
    struct Interval
    {
        float seconds;
        int tenths;
        bool automatic;
    } intervals[] = {{0.05f, 1, true}, {0.15f, 1, false}, {2.5f, 25, false}, {0.7f, 7, false}, {0.1f, 1, false},
                     {1000.0f, 10000, false}, {0.3f, 3, false}};
    for (const Interval& c : intervals) {
        bool automatic = false;
        EXPECT_EQ(intervalTenths(c.seconds, automatic), c.tenths) << c.seconds;
        EXPECT_EQ(automatic, c.automatic) << c.seconds;
    }
    for (int i = 1; i <= 1000; ++i) {
        bool automatic = false;
        const float seconds = float(i) / 10.0f;
        ASSERT_EQ(intervalTenths(seconds, automatic), i) << seconds;
    }
    EXPECT_EQ(dataSaveRadio(7), 3);
    EXPECT_EQ(dataSaveRadio(2), 3);
    EXPECT_EQ(dataSaveRadio(3), 2);
    EXPECT_EQ(dataSaveRecord(3), 2);
    EXPECT_EQ(dataSaveRecord(2), 3);

    auto r = canonicalScan();
    r->dataSaveMode = 7;
    RecipeEditorValues v;
    recipeToEditor(*r, v);
    EXPECT_EQ(v.dataSave, 3);
    v.scanEndHours = 0;
    v.scanEndMinutes = 0;
    v.linearity = 1;
    RecipeRecord after = editorToRecipe(*r, v, {0, 2, 100, 1});
    EXPECT_EQ(after.dataSaveMode, 2);
    EXPECT_EQ(after.run.scanEndTimeMinutes, 0);
    EXPECT_EQ(after.run.scanRunKind, 0);
    EXPECT_EQ(after.run.linearity, 0); // family code 2
    after = editorToRecipe(*r, v, {0, 1, 100, 1});
    EXPECT_EQ(after.run.linearity, 1);
    after = editorToRecipe(*r, v, {0, 1, 100, 0});
    EXPECT_EQ(after.run.linearity, 0);
    v.ionizationVoltage = 256 + 70;
    EXPECT_EQ(editorToRecipe(*r, v, {0, 1, 100, 0}).ionizationVoltage, 70);
}

TEST(RecipeTransfer, HeLeakChannel20AndTheRatios)
{
    auto he = canonicalScan();
    he->mode = MeasureHeLeak;
    he->channelMass[19] = 28;
    he->channelOn[19] = 1;
    RecipeEditorValues v;
    recipeToEditor(*he, v);
    RecipeRecord after = editorToRecipe(*he, v, {0, 2, 100, 0});
    EXPECT_EQ(after.channelMass[19], 100);
    EXPECT_EQ(after.channelOn[19], 0);

    auto trend = canonicalScan();
    trend->mode = MeasureTrend;
    trend->acquireAnalog1 = 1;
    trend->run.ratio1On = 1;
    RecipeEditorValues t;
    recipeToEditor(*trend, t);
    EXPECT_EQ(t.acquireAnalog1, 0);
    EXPECT_EQ(editorToRecipe(*trend, t, {0, 2, 100, 0}).acquireAnalog1, 0);
    t.modeIndex = 0;
    after = editorToRecipe(*trend, t, {0, 2, 100, 0});
    EXPECT_EQ(after.run.ratio1On, 0);
    EXPECT_EQ(after.run.ratio2On, 0);
}

TEST(RecipeTransfer, ARoundTripWithoutEditsKeepsEveryByte)
{
    for (int mode = MeasureScan; mode <= MeasureHeLeak; ++mode) {
        auto r = canonicalScan();
        r->mode = qint8(mode);
        r->channelMass[19] = 100; // He leak's rule for Ch20
        r->run.calibrationMass = 28;
        r->run.degasMaxPower = 10;
        r->numberOfSend = 6;
        RecipeEditorValues v;
        recipeToEditor(*r, v);
        const RecipeRecord after = editorToRecipe(*r, v, {0, 2, 100, 0});
        EXPECT_TRUE(changedBytes(*r, after).empty()) << mode;
    }
    // The name keeps the bytes behind its terminator.
    auto r = canonicalScan();
    std::memcpy(r->name, "Long old name\0tail", 18);
    RecipeEditorValues v;
    recipeToEditor(*r, v);
    v.name = "Short";
    const RecipeRecord after = editorToRecipe(*r, v, {0, 2, 100, 0});
    EXPECT_EQ(changedBytes(*r, after), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
}
