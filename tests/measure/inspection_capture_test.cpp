// The trend processing hands each new record to the window for its
// inspection procedures: the total pressure as reported, before the
// program's coefficient, and the switched-on channels by mass.
#include "document_fakes.h"

#include "protocol/measure_reply.h"
#include "protocol/sensor_frame.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace ztx;

namespace {

class CapturingWindow : public RecordingNeighbours
{
public:
    int records = 0;
    double totalPressure = 0.0;
    std::map<int, std::optional<double>> channels;
    void InspectionTrendRecord(double reported, const std::function<std::optional<double>(int mass)>& channel) override
    {
        ++records;
        totalPressure = reported;
        for (int mass : {4, 18, 28, 32, 44})
            channels[mass] = channel(mass);
    }
};

TEST(InspectionCapture, EachTrendRecordReachesTheWindowBeforeTheCoefficient)
{
    auto app = std::make_unique<AppState>();
    setUpApp(*app);
    CapturingWindow window;
    window.useDataFolder(*app);
    CPendrixZTXDoc doc(*app, window.all());
    doc.AttachSensor(3, 0);
    RecipeRecord recipe = trendRecipe({4, 28, 32, 44});
    recipe.channelOn[2] = 0; // mass 32 is switched off
    app->recipes[1] = recipe;
    doc.recipeNo = 1;
    ASSERT_EQ(doc.SetRecipe(), 1);
    doc.TpCoefficient = 2.0f;

    TrendReply reply;
    reply.values[0] = 1e-9;
    reply.values[1] = 3e-9;
    reply.values[2] = 5e-9;
    reply.values[3] = 7e-9;
    reply.tail.totalPressure = 0.004;
    const QByteArray frame = buildTrendReply(3, reply);
    doc.SetReceiveBuffer(frame, CTime(1700000000));
    ASSERT_EQ(doc.CheckMeasureReply(int(frame.size()), 0), 0);
    doc.OnReceiveData();

    ASSERT_EQ(window.records, 1);
    EXPECT_DOUBLE_EQ(window.totalPressure, 0.004);
    ASSERT_TRUE(window.channels[4]);
    EXPECT_FLOAT_EQ(float(*window.channels[4]), doc.records[0].values[0]);
    ASSERT_TRUE(window.channels[28]);
    EXPECT_FLOAT_EQ(float(*window.channels[28]), doc.records[0].values[1]);
    EXPECT_FALSE(window.channels[32]); // off
    EXPECT_FALSE(window.channels[18]); // not in the recipe
    ASSERT_TRUE(window.channels[44]);
}

} // namespace
