// A Trend run against the simulator with its analog input 1 set to "Temp.":
// every record carries the converted value, not the voltage.
#include "workstation.h"

#include <gtest/gtest.h>

using namespace ztx;

TEST(AnalogInputRun, ATemperatureInputRecordsItsConvertedValue)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.recipe.acquireAnalog1 = 1;
    options.recipe.acquireAnalog2 = 0;
    options.recipe.run.ratio1On = 0;
    options.recipe.run.ratio2On = 0;
    options.simulatorScript = {"noise 0", "current 28 1.5e-9", "analog1 2.50"};
    options.sensorSettings = [](SensorSettings& s) {
        s.analogInput.ch[0].Type = 1;
        s.analogInput.ch[0].Tmax = 95;
        s.analogInput.ch[0].Tmin = 0;
    };
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(ws.runUntil([&] { return ws.doc()->RecordCount() >= 3; }, 10000));

    CPendrixZTXDoc& doc = *ws.doc();
    ASSERT_GE(doc.RecordCount(), 3u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        const CZTXData& r = doc.records[i];
        ASSERT_FALSE(r.values.empty());
        // 95 div 10 = 9 per volt.
        EXPECT_FLOAT_EQ(r.values[r.values.size() - 1], 22.5f) << i;
    }
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
