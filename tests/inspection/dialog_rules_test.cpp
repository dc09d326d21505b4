// The checks of the settings dialog family, one table row per difference.
#include "inspection/inspect_dialog_rules.h"

#include "recipes/recipe_record.h"
#include "recipes/recipe_store.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ztx;
using K = InspectDialogKind;

namespace {

class DialogRules : public ::testing::Test
{
protected:
    RecipeStore recipes;
    // A recipe of the mode, automatic saving and a specified end time unless told otherwise.
    void put(int r, int mode, bool autoSave = true, bool endTime = true)
    {
        RecipeRecord* rec = recipes.slot(r);
        ASSERT_TRUE(rec);
        std::memset(static_cast<void*>(rec), 0, sizeof *rec);
        std::strcpy(rec->name, "R");
        rec->mode = qint8(mode);
        rec->dataSaveMode = autoSave ? 0 : 1;
        rec->run.scanRunKind = endTime ? 1 : 0;
        rec->run.trendRunKind = endTime ? 1 : 0;
    }
    InspectDialogValues values(std::initializer_list<int> recipesOfSteps)
    {
        InspectDialogValues v;
        size_t k = 0;
        for (int r : recipesOfSteps)
            v.recipe[k++] = r;
        return v;
    }
    std::optional<QString> check(K kind, const InspectDialogValues& v) { return inspectOkCheck(kind, v, recipes); }
};

TEST_F(DialogRules, ModeMessagesArePrefixedOrNotByDialog)
{
    struct Case
    {
        K kind;
        const char* message;
    };
    const Case cases[] = {
        {K::Sens, "レシピ１：Trendモードのレシピを選択して下さい"},
        {K::SensPDW, "レシピ１：Trendモードのレシピを選択して下さい"},
        {K::Inspect, "レシピ１：Trend又はScan又はAnalogモードのレシピを選択して下さい"},
        {K::Base, "レシピ１：Analogモードのレシピを選択して下さい"},
        {K::Mass, "レシピ１：Analogモードのレシピを選択して下さい"},
        {K::LeakTest, "Heリークモードのレシピを選択して下さい"},
        {K::Local, "Trendモードのレシピを選択して下さい"},
        {K::Linearity, "Trendモードのレシピを選択して下さい"},
        {K::TpCalib, "Trendモードのレシピを選択して下さい"},
        {K::Degas, "Degasモードのレシピを選択して下さい"},
    };
    for (const Case& c : cases) {
        const auto m = check(c.kind, values({-1}));
        ASSERT_TRUE(m) << c.message;
        EXPECT_EQ(*m, QString::fromUtf8(c.message));
    }
}

TEST_F(DialogRules, KdwStepsFiveAndSixUseAsciiDigits)
{
    put(1, 2);
    InspectDialogValues v = values({1, 1, 1, 1, -1, 1});
    EXPECT_EQ(*check(K::SensKDW, v), QStringLiteral("レシピ5：Trendモードのレシピを選択して下さい"));
    v.recipe[4] = 1;
    v.recipe[5] = -1;
    EXPECT_EQ(*check(K::SensKDW, v), QStringLiteral("レシピ6：Trendモードのレシピを選択して下さい"));
    v.recipe = {1, 1, 1, 1, 1, 1};
    v.recipe[3] = -1;
    EXPECT_EQ(*check(K::SensKDW, v), QStringLiteral("レシピ４：Trendモードのレシピを選択して下さい"));
}

TEST_F(DialogRules, AutomaticSaveThenEndTime)
{
    put(1, 2, false, true);
    put(2, 2, true, false);
    put(3, 1, true, false);
    put(4, 3, true, false);
    EXPECT_EQ(*check(K::Sens, values({1})), QStringLiteral("レシピ１：レシピ内でデータ保存を「自動保存」に設定して下さい"));
    EXPECT_EQ(*check(K::Sens, values({2})), QStringLiteral("レシピ１：レシピ内で測定終了時間を「指定」に設定して下さい"));
    EXPECT_EQ(*check(K::Local, values({2})), QStringLiteral("レシピ内で測定終了時間を「指定」に設定して下さい"));
    // A Scan recipe needs its Scan end time; an Analog one has no end-time test.
    InspectDialogValues v = values({3});
    v.enable = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(*check(K::Inspect, v), QStringLiteral("レシピ１：レシピ内で測定終了時間を「指定」に設定して下さい"));
    v.recipe[0] = 4;
    EXPECT_FALSE(check(K::Inspect, v));
    // Degas has only its mode test.
    put(5, 5, false, false);
    EXPECT_FALSE(check(K::Degas, values({5})));
}

TEST_F(DialogRules, TpCalibExaminesBothStepsUnprefixed)
{
    put(1, 2);
    put(2, 2, false);
    EXPECT_EQ(*check(K::TpCalib, values({1, -1})), QStringLiteral("Trendモードのレシピを選択して下さい"));
    EXPECT_EQ(*check(K::TpCalib, values({1, 2})), QStringLiteral("レシピ内でデータ保存を「自動保存」に設定して下さい"));
    EXPECT_FALSE(check(K::TpCalib, values({1, 1})));
}

TEST_F(DialogRules, EveryEnableOffPasses)
{
    for (const K k : {K::Sens, K::SensKDW, K::SensTDW, K::Inspect, K::Base}) {
        InspectDialogValues v;
        v.enable = {0, 0, 0, 0, 0, 0};
        EXPECT_FALSE(check(k, v)) << int(k);
    }
}

TEST_F(DialogRules, BaseStepTwoTakesATrendRecipeButShowsAndSelectsOnlyAnalog)
{
    put(1, 3);
    put(2, 2, true, true);
    EXPECT_FALSE(check(K::Base, values({1, 2})));
    EXPECT_TRUE(inspectRecipeLabel(K::Base, 1, recipes, 2).isEmpty());
    EXPECT_EQ(inspectRecipeLabel(K::Base, 0, recipes, 1), QStringLiteral("No.1 : R"));
    EXPECT_FALSE(inspectModeShown(K::Base, 1, 2));
    EXPECT_EQ(inspectSelectMessage(K::Base, 1), QStringLiteral("Analogモードのレシピを選択して下さい"));
    put(3, 2, true, false);
    EXPECT_EQ(*check(K::Base, values({1, 3})), QStringLiteral("レシピ２：レシピ内で測定終了時間を「指定」に設定して下さい"));
}

TEST_F(DialogRules, SelectMessagesOfTheFamily)
{
    EXPECT_EQ(inspectSelectMessage(K::Degas, 0), QStringLiteral("デガスモードを選択して下さい"));
    EXPECT_EQ(inspectSelectMessage(K::TpCalib, 0), QStringLiteral("Trendモードのレシピを選択して下さい"));
    EXPECT_EQ(inspectSelectMessage(K::TpCalib, 1), QStringLiteral("レシピをTrendモードの選択して下さい"));
    EXPECT_EQ(inspectSelectMessage(K::Inspect, 3), QStringLiteral("Trend又はScan又はAnalogモードのレシピを選択して下さい"));
    EXPECT_EQ(inspectSelectMessage(K::LeakTest, 0), QStringLiteral("Heリークモードのレシピを選択して下さい"));
}

TEST_F(DialogRules, ARecipeNumberOutsideTheTableIsNoRecipe)
{
    EXPECT_EQ(inspectRecipe(recipes, 1000), nullptr);
    EXPECT_EQ(inspectRecipe(recipes, -1), nullptr);
    EXPECT_TRUE(check(K::Local, values({5000})));
}

TEST(ZbCheck, RangesAndNothingAfterTheNumber)
{
    struct Case
    {
        const char* mz;
        const char* vs;
        const char* message; // nullptr: passes
    };
    const char* mzBad = "m/zは2~10の値を入力して下さい";
    const char* vsBad = "VSは100~120の値を入力して下さい";
    const Case cases[] = {
        {"2", "100", nullptr}, {"10", "120", nullptr}, {"002", "0100", nullptr}, {"1", "100", mzBad},
        {"11", "5", mzBad},    {"", "100", mzBad},     {"4x", "100", mzBad},    {"4", "99", vsBad},
        {"4", "121", vsBad},   {"4", "110\r", vsBad},  {"4", "110#", vsBad},    {" 4", "+110", nullptr},
    };
    for (const Case& c : cases) {
        const auto got = inspectZbCheck(QString::fromLatin1(c.mz), QString::fromLatin1(c.vs));
        if (c.message) {
            ASSERT_TRUE(got) << c.mz << "/" << c.vs;
            EXPECT_EQ(*got, QString::fromUtf8(c.message));
        } else {
            EXPECT_FALSE(got) << c.mz << "/" << c.vs;
        }
    }
}

} // namespace
