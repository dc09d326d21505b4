// The document's rules that it shares with the connection: the day count of
// the He calibration, the recipe fit and the total-pressure settings.
#include "document_fakes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

class DocumentRulesTest : public ::testing::Test
{
protected:
    DocumentRulesTest() : app(std::make_unique<AppState>())
    {
        setUpApp(*app);
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, 0);
    }

    std::unique_ptr<AppState> app;
    RecordingNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

} // namespace

TEST_F(DocumentRulesTest, ElapsedDaysCountBothDaysUpToTheSensorsCurrentDate)
{
    struct Case
    {
        const char* setDate;
        const char* current;
        int days;
    };
    const Case cases[] = {
        {"2026/03/15", "2026/03/15", 1}, // the same day counts once
        {"2026/03/14", "2026/03/15", 2}, {"2026/02/27", "2026/03/02", 4},
        {"2025/12/31", "2026/01/01", 2}, {"2026/03/16", "2026/03/15", -1}, // set after the current date
        {"", "2026/03/15", 0},                                             // unreadable
        {"2026-03-15", "2026/03/15", 0}, {"2026/03/15", "", 0},
    };
    for (const Case& c : cases) {
        doc->HeSetDate = c.setDate;
        app->sensorState[3].HeTargetDate = c.current;
        EXPECT_EQ(doc->GetElapsedDays(), c.days) << c.setDate << " to " << c.current;
    }
}

TEST_F(DocumentRulesTest, ARecipeOfAnotherSensorTypeDoesNotSuit)
{
    struct Case
    {
        const char* what;
        std::function<void(RecipeRecord&)> change;
        int usable;
    };
    const std::vector<Case> cases = {
        {"the sensor's own type", [](RecipeRecord&) {}, 1},
        {"another sensor type", [](RecipeRecord& r) { r.sensorType = 1; }, 0},
        {"an emission index the heads do not know", [this](RecipeRecord&) { doc->emission = 3; }, 0},
    };
    for (const Case& c : cases) {
        RecipeRecord r = trendRecipe({28});
        doc->emission = 0;
        c.change(r);
        app->recipes[9] = r;
        EXPECT_EQ(doc->IsRecipeUsable(9), c.usable) << c.what;
    }
}

TEST_F(DocumentRulesTest, TotalPressureSettingsGoThroughTheCommandLayer)
{
    doc->TpInterlockActive = 1;
    doc->TpInterlockPressure = 2.5e-3f;
    doc->TpSetpointActive = 0;
    EXPECT_EQ(doc->SendTotalPressureSettings(1), 1);
    const std::vector<std::string> sent = fakes.withPrefix("cmd ");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind("cmd TP2503 ", 0), 0u) << sent[0];
    EXPECT_EQ(sent[1].rfind("cmd EP0000 ", 0), 0u) << sent[1];
    EXPECT_EQ(fakes.count("lamp setpoint 3"), 1);

    fakes.journal.clear();
    fakes.onCommand = [](const QByteArray&) { return 0; };
    EXPECT_EQ(doc->SendTotalPressureSettings(2), 0);
    EXPECT_EQ(fakes.countPrefix("cmd TP"), 1);
    EXPECT_EQ(fakes.countPrefix("cmd EP"), 0);
}
