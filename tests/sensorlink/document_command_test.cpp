// The acknowledged command of the sensor document and its report of a failure.
#include "common/temp_home.h"
#include "link_test_support.h"

#include "platform/clock.h"
#include "sensorlink/document_command.h"
#include "sensorlink/sensor_link.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace linktest;

namespace {

struct Report
{
    std::vector<std::array<int, 4>> statuses;
    std::vector<std::pair<QString, QString>> boxes;
};

class SensorCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings_.qLogFlag = true;
        settings_.logFolder = home_.file("QMASSLOG");
        peer_ = std::make_unique<ScriptedPeer>(settings_.remotePortBase + 3, [](const QByteArray& command, int) {
            // The sensor refuses the filament and answers nothing to IN1.
            if (command.contains("IN1"))
                return std::vector<QByteArray>{};
            return std::vector<QByteArray>{command.contains("F1") ? nakFrame(3) : ackFrame(3)};
        });
        link_ = std::make_unique<ztx::SensorLink>(settings_);
        ASSERT_TRUE(link_->openChannel(3, kLoopback));
    }

    ztx::SensorCommandContext context(bool hostReportsSensor = false)
    {
        ztx::SensorCommandContext c;
        c.sensor = 3;
        c.hostReportsSensor = hostReportsSensor;
        c.setSensorStatus = [this](int n, int a, int b, int d) { report_.statuses.push_back({n, a, b, d}); };
        c.showError = [this](const QString& text, const QString& caption) {
            report_.boxes.emplace_back(text, caption);
        };
        c.sleep = [](int) {};
        return c;
    }
    QByteArray commLog() { return home_.read("QMASSLOG/S03_240315_01.TXT"); }

    TempHome home_;
    ztx::ManualClock clock_{ztx::CTime(2024, 3, 15, 9, 0, 0)};
    ztx::ScopedClockOverride use_{clock_};
    ztx::SensorLinkSettings settings_ = fastSettings();
    std::unique_ptr<ScriptedPeer> peer_;
    std::unique_ptr<ztx::SensorLink> link_;
    Report report_;
};

TEST_F(SensorCommandTest, AcknowledgedCommandClearsTheSensorStatus)
{
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context(), "R1", "RF Power ON"), 1);
    EXPECT_EQ(report_.statuses, (std::vector<std::array<int, 4>>{{3, 0, 0, 0}}));
    EXPECT_TRUE(report_.boxes.empty());
    EXPECT_TRUE(commLog().isEmpty());
}

TEST_F(SensorCommandTest, NakFailsAtOnceAndIsReportedToStatusOperatorAndLog)
{
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context(), "F1", "Filament ON"), 0);
    EXPECT_EQ(peer_->count(), 1);
    EXPECT_EQ(report_.statuses, (std::vector<std::array<int, 4>>{{3, 0, 1, 0}}));
    ASSERT_EQ(report_.boxes.size(), 1u);
    EXPECT_EQ(report_.boxes[0].first, "Sensor3\nThe communication error occurred by Filament ON");
    EXPECT_EQ(report_.boxes[0].second, "Communication error");
    EXPECT_EQ(commLog(), QByteArray("<CommError> Sensor3\r\nThe communication error occurred by Filament ON\r\n\r\n"));
}

TEST_F(SensorCommandTest, WhileTheHostLinkReportsTheSensorNeitherStatusNorBoxChange)
{
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context(true), "F1", "Filament ON"), 0);
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context(true), "R1", "RF Power ON"), 1);
    EXPECT_TRUE(report_.statuses.empty());
    EXPECT_TRUE(report_.boxes.empty());
}

TEST_F(SensorCommandTest, QuietInitialisationIsSentAsIN1AndFailsSilently)
{
    EXPECT_EQ(ztx::sendSensorCommand(*link_, context(), "IN1a", "IN1a"), 0);
    ASSERT_EQ(peer_->count(), settings_.retryCount);
    EXPECT_EQ(peer_->commands()[0], ztx::linkCommandFrame(3, "IN1"));
    EXPECT_TRUE(report_.statuses.empty());
    EXPECT_TRUE(report_.boxes.empty());
    EXPECT_TRUE(commLog().isEmpty());
}

} // namespace
