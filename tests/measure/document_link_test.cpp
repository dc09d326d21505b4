// A document on the real sensor link, talking to the simulator over
// loopback: the recipe download reaches the sensor, the data worker's replies
// become records and a failed command is reported.
#include "document_fakes.h"

#include "common/temp_home.h"
#include "connection/command_layer.h"
#include "sensorlink/link_test_support.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_messages.h"
#include "sensorlink/sensor_workers.h"
#include "sensorsim/sensor_simulator.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

TEST(DocumentOnTheLink, RecipeRecordsAndAFailedCommand)
{
    TempHome home;
    SensorLinkSettings settings = linktest::fastSettings(30, 3);
    sim::SimulatorOptions options;
    options.sensors = {3};
    options.remotePortBase = settings.remotePortBase;
    options.localPortBase = settings.localPortBase;
    sim::SensorSimulator simulator(options);
    QString error;
    ASSERT_TRUE(simulator.start(&error)) << error.toStdString();
    auto link = std::make_unique<SensorLink>(settings);
    ASSERT_TRUE(link->openChannel(3, linktest::kLoopback, &error)) << error.toStdString();
    linktest::MessageRecorder frame;
    link->workers().setReceiver(&frame);

    auto app = std::make_unique<AppState>();
    setUpApp(*app);
    app->sensorSettings[3].Collector = 1;
    RecordingNeighbours fakes;
    CPendrixZTXDoc doc(*app, fakes.all());
    LinkSensorCommands commands(*link, doc);
    commands.setPause([](int) {});
    DocumentNeighbours n = fakes.all();
    n.commands = &commands;
    doc.setNeighbours(n);
    doc.AttachSensor(3, 0);
    app->recipes[1] = trendRecipe({28, 44});
    doc.recipeNo = 1;
    ASSERT_EQ(doc.SetRecipe(), 1);
    EXPECT_EQ(doc.LinkFault, 0);
    int mode = 0, ch2 = 0;
    simulator.withSensor(3, [&](sim::SimulatedSensor& s) {
        mode = s.state().mode;
        ch2 = s.state().channels[1];
    });
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(ch2, 44);

    ASSERT_EQ(commands.SendCommand("F1", QStringLiteral("Filament ON")), 1);
    ASSERT_EQ(commands.SendCommand("ST", QStringLiteral("Start")), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(commands.RequestReadData());
        ASSERT_TRUE(frame.waitFor(size_t(i + 1)));
        const auto& m = frame.messages.back();
        ASSERT_EQ(m.message, WM_SENSOR_DATA);
        doc.SetReceiveBuffer(m.reply, CTime::GetCurrentTime());
        ASSERT_EQ(doc.CheckMeasureReply(m.lParam, 0), 0);
        doc.OnReceiveData();
    }
    EXPECT_EQ(doc.RecordCount(), 3u);
    EXPECT_GT(doc.records[2].values[0], 0.0f);

    // A refused command: the operator is told, the document marks the fault.
    simulator.withSensor(3, [](sim::SimulatedSensor& s) { s.faults().nakCommands = {"E1"}; });
    EXPECT_EQ(commands.SendCommand("E1", QStringLiteral("Partial pressure Error ON")), 0);
    EXPECT_EQ(doc.LinkFault, 1);
    EXPECT_EQ(fakes.countPrefix("box Sensor3\nThe communication error occurred by Partial pressure Error ON"), 1);

    link->workers().setReceiver(nullptr);
    link.reset();
    simulator.stop();
}
