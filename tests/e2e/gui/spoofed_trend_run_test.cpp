// A Trend run against the simulator while another local process floods the
// workstation's port of the sensor with well-formed data replies of its own
// values and with garbage: only the sensor's own replies become records.
#include "workstation.h"

#include "protocol/measure_reply.h"
#include "sensorlink/udp_network.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace ztx;

namespace {

// Sends to the workstation's port of sensor n from a port of its own, as
// fast as loopback takes it, until it goes.
class SpoofingSender
{
public:
    SpoofingSender(quint16 workstationPort, QByteArray frame) : frame_(std::move(frame))
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(e2e::kSimulatorAddress);
        to_.sin_port = htons(workstationPort);
        thread_ = std::thread([this] { run(); });
    }
    ~SpoofingSender()
    {
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    SpoofingSender(const SpoofingSender&) = delete;
    SpoofingSender& operator=(const SpoofingSender&) = delete;

    int sent() const { return sent_.load(); }

private:
    void send(const QByteArray& datagram)
    {
        if (::sendto(fd_, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&to_),
                     sizeof to_)
            > 0)
            sent_.fetch_add(1);
    }
    void run()
    {
        while (!stop_) {
            send(frame_);
            send(QByteArrayLiteral("garbage"));
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }

    QByteArray frame_;
    int fd_ = -1;
    sockaddr_in to_{};
    std::atomic<bool> stop_{false};
    std::atomic<int> sent_{0};
    std::thread thread_;
};

} // namespace

TEST(SpoofedTrendRun, NoSpoofedValueIsStoredAndEveryRecordIsTheSensors)
{
    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3.2e-11"};
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();

    // A data reply of sensor 1 in every respect but its sender: what a
    // spoofer would like the run to store.
    TrendReply spoofed;
    for (int k = 0; k < 3; ++k)
        spoofed.values[size_t(k)] = 7.7e-5;
    spoofed.tail.totalPressure = 9.9e-1;
    const std::shared_ptr<UdpChannel> channel = ws.link().network().channel(e2e::Workstation::kSensor);
    ASSERT_TRUE(channel);
    {
        SpoofingSender spoofer(channel->localPort(), buildTrendReply(e2e::Workstation::kSensor, spoofed));
        ASSERT_TRUE(ws.startRun());
        ws.pumpFor(5000);
        ASSERT_TRUE(ws.stopRun());
        EXPECT_GT(spoofer.sent(), 2000);
    }

    CPendrixZTXDoc& doc = *ws.doc();
    EXPECT_GE(doc.RecordCount(), 4u);
    EXPECT_LE(doc.RecordCount(), 6u);
    for (quint32 i = 0; i < doc.RecordCount(); ++i) {
        const CZTXData& r = doc.records[i];
        ASSERT_GE(r.values.size(), 3u) << i;
        EXPECT_FLOAT_EQ(r.values[0], 2.5e-10f) << i;
        EXPECT_FLOAT_EQ(r.values[1], 1.5e-9f) << i;
        EXPECT_FLOAT_EQ(r.values[2], 3.2e-11f) << i;
    }
    // One record for each request the sensor answered, none for the flood,
    // which was taken in and dropped.
    EXPECT_EQ(ws.simulator().count(1, "RD"), int(doc.RecordCount()));
    EXPECT_EQ(ws.replies().good[1], int(doc.RecordCount()));
    EXPECT_GT(channel->ignoredDatagrams(), 1000u);
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
