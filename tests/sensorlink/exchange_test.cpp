// The synchronous exchanges against a scripted sensor on loopback: what a
// well-formed reply is, how many tries a bad one costs, and that nothing a
// pumped event does can cut into an exchange with the same sensor.
#include "link_test_support.h"

#include "protocol/sensor_frame.h"
#include "sensorlink/sensor_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace linktest;
using ztx::SensorLink;

namespace {

class ExchangeTest : public ::testing::Test
{
protected:
    void start(ScriptedPeer::Handler handler, int n = 3, quint32 replyFrom = 0)
    {
        peer_ = std::make_unique<ScriptedPeer>(settings_.remotePortBase + n, std::move(handler), replyFrom);
        link_ = std::make_unique<SensorLink>(settings_);
        QString error;
        ASSERT_TRUE(link_->openChannel(n, kLoopback, &error)) << error.toStdString();
    }

    ztx::SensorLinkSettings settings_ = fastSettings();
    std::unique_ptr<ScriptedPeer> peer_;
    std::unique_ptr<SensorLink> link_;
};

TEST_F(ExchangeTest, GoodReplyEndsTheTriesAndIsKeptWholeFromItsHash)
{
    start([](const QByteArray&, int) { return std::vector<QByteArray>{replyFrame(3, "12345")}; });
    int goodReplies = 0;
    link_->setHooks({{}, [&](int n) { goodReplies += n == 3; }});
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandTries(3, "LF1", reply), 1);
    EXPECT_EQ(reply, replyFrame(3, "12345"));
    EXPECT_EQ(peer_->commands(), std::vector<QByteArray>{ztx::linkCommandFrame(3, "LF1")});
    EXPECT_EQ(goodReplies, 1);
}

struct BadReply
{
    const char* name;
    std::function<std::vector<QByteArray>()> datagrams;
    quint32 replyFrom;
};

class BadReplyTest : public ExchangeTest, public ::testing::WithParamInterface<BadReply>
{};

TEST_P(BadReplyTest, IsRefusedAndCostsEveryTry)
{
    start([](const QByteArray&, int) { return GetParam().datagrams(); }, 3, GetParam().replyFrom);
    int goodReplies = 0;
    link_->setHooks({{}, [&](int) { ++goodReplies; }});
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandTries(3, "LF1", reply), 0);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_EQ(peer_->count(), settings_.retryCount);
    EXPECT_EQ(goodReplies, 0);
}

QByteArray withChecksumLowerCase(QByteArray frame)
{
    // "#03" + body + CS4 + CR LF; a checksum with letters turned lower case.
    for (qsizetype i = frame.size() - 6; i < frame.size() - 2; ++i)
        frame[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(frame[i])));
    return frame;
}

QByteArray frameWithLetterInChecksum()
{
    for (int i = 0;; ++i) {
        const QByteArray frame = replyFrame(3, "v" + QByteArray::number(i));
        const QByteArray sum = frame.mid(frame.size() - 6, 4);
        if (sum != sum.toLower())
            return frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadReplyTest,
    ::testing::Values(
        BadReply{"OtherSensorNumber", [] { return std::vector<QByteArray>{replyFrame(4, "12345")}; }, 0},
        BadReply{"WrongChecksum",
                 [] {
                     QByteArray frame = replyFrame(3, "12345");
                     frame[frame.size() - 3] = frame[frame.size() - 3] == '0' ? '1' : '0';
                     return std::vector<QByteArray>{frame};
                 },
                 0},
        BadReply{"LowerCaseChecksum",
                 [] { return std::vector<QByteArray>{withChecksumLowerCase(frameWithLetterInChecksum())}; }, 0},
        BadReply{"TooShort", [] { return std::vector<QByteArray>{QByteArray("#03\r\n")}; }, 0},
        BadReply{"NoLineEnd", [] { return std::vector<QByteArray>{replyFrame(3, "12345").chopped(2)}; }, 0},
        BadReply{"LongerThanTheBuffer", [] { return std::vector<QByteArray>{replyFrame(3, QByteArray(70000, '7'))}; },
                 0},
        BadReply{"SplitInTwo",
                 [] {
                     const QByteArray frame = replyFrame(3, "12345");
                     return std::vector<QByteArray>{frame.left(5), frame.mid(5)};
                 },
                 0},
        BadReply{"Empty", [] { return std::vector<QByteArray>{QByteArray()}; }, 0},
        BadReply{"FromAnotherAddress", [] { return std::vector<QByteArray>{replyFrame(3, "12345")}; }, kOtherLoopback},
        BadReply{"FromAnotherPortOfTheSensorsAddress", [] { return std::vector<QByteArray>{replyFrame(3, "12345")}; },
                 kLoopback},
        BadReply{"NoneAtAll", [] { return std::vector<QByteArray>{}; }, 0}),
    [](const ::testing::TestParamInfo<BadReply>& info) { return std::string(info.param.name); });

TEST_F(ExchangeTest, DatagramsOfAnotherSenderAreIgnoredNotTakenAsTheReply)
{
    start([](const QByteArray&, int) { return std::vector<QByteArray>{replyFrame(3, "12345")}; }, 3, kOtherLoopback);
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandTries(3, "LF1", reply), 0);
    EXPECT_EQ(link_->network().channel(3)->ignoredDatagrams(), static_cast<quint64>(settings_.retryCount));
}

TEST_F(ExchangeTest, ReplyOnlyToTheSecondTrySucceedsThereAndTriesStandTheReplyWaitApart)
{
    settings_ = fastSettings(60, 5);
    start([](const QByteArray&, int tryNo) {
        return tryNo == 1 ? std::vector<QByteArray>{replyFrame(3, "bad").chopped(1)}
                          : std::vector<QByteArray>{ackFrame(3)};
    });
    EXPECT_EQ(link_->SendSensorCommandAck(3, "F1"), 1);
    ASSERT_EQ(peer_->count(), 2);
    const auto times = peer_->times();
    // Seen from the sensor's side; its receive times may lag a little.
    EXPECT_GE(times[1] - times[0], std::chrono::milliseconds(45));
}

TEST_F(ExchangeTest, AckIsSuccessAndNakIsFinal)
{
    start([](const QByteArray& command, int) {
        return std::vector<QByteArray>{command.contains("F1") ? ackFrame(3) : nakFrame(3)};
    });
    EXPECT_EQ(link_->SendSensorCommandAck(3, "F1"), 1);
    EXPECT_EQ(link_->SendSensorCommandAck(3, "R1"), 0);
    EXPECT_EQ(peer_->count(), 2);
}

TEST_F(ExchangeTest, FixedLengthExchangeWantsExactlyThatLength)
{
    std::atomic<int> replyLength{20};
    start([&](const QByteArray&, int) {
        // "#03" + body + CS4 + CR LF = replyLength bytes.
        return std::vector<QByteArray>{replyFrame(3, QByteArray("\x06") + QByteArray(replyLength - 10, '0'))};
    });
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandLen(3, "DG000", 20, reply), 20);
    EXPECT_EQ(reply.size(), 20);
    EXPECT_EQ(peer_->count(), 1);

    replyLength = 19;
    EXPECT_EQ(link_->SendSensorCommandLen(3, "DG000", 20, reply), 0);
    EXPECT_EQ(peer_->count(), 1 + settings_.retryCount);
}

QByteArray longReply(int n, int size)
{
    QByteArray body;
    for (int i = 0; body.size() < size; ++i)
        body += QByteArray::number(i) + ",";
    return replyFrame(n, body.left(size));
}

std::vector<QByteArray> cut(const QByteArray& frame, int pieces)
{
    const QList<QByteArray> datagrams = ztx::splitIntoDatagrams(frame, pieces);
    return {datagrams.begin(), datagrams.end()};
}

TEST_F(ExchangeTest, MultiPieceRepliesAreJoinedInOrder)
{
    start([](const QByteArray& command, int) {
        return cut(longReply(3, 700), ztx::replyDatagramCount(command.mid(3, command.size() - 9)));
    });
    for (const char* text : {"DP201", "DP305", "DP41", "DP2", ""}) {
        QByteArray reply;
        ASSERT_EQ(link_->SendSensorCommandMulti(3, text, reply), 1) << text;
        EXPECT_EQ(reply, longReply(3, 700)) << text;
    }
    EXPECT_EQ(peer_->count(), 5);
}

TEST_F(ExchangeTest, MultiPieceReplyMissingOrRepeatingAPieceFails)
{
    std::atomic<bool> repeat{true};
    start([&](const QByteArray&, int) {
        std::vector<QByteArray> datagrams = cut(longReply(3, 700), 6);
        if (repeat)
            datagrams[3] = datagrams[2];
        else
            datagrams.pop_back();
        return datagrams;
    });
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandMulti(3, "DP201", reply), 0);
    EXPECT_EQ(peer_->count(), settings_.retryCount);
    repeat.store(false);
    EXPECT_EQ(link_->SendSensorCommandMulti(3, "DP201", reply), 0);
    EXPECT_EQ(peer_->count(), 2 * settings_.retryCount);
}

TEST_F(ExchangeTest, FreeCommandReplyIsBoundedByItsBuffer)
{
    start([](const QByteArray&, int) { return std::vector<QByteArray>{replyFrame(3, QByteArray(3991, 'x'))}; });
    QByteArray reply;
    EXPECT_EQ(link_->SendSensorCommandMulti(3, "ZZ", reply, 4000), 0);
    EXPECT_EQ(link_->SendSensorCommandMulti(3, "ZZ", reply, 4001), 1);
}

TEST(ExchangeWithoutSensor, MissingSensorCostsTheTriesAndNoMore)
{
    auto settings = fastSettings(20, 3);
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(5, kLoopback));
    QElapsedTimer timer;
    timer.start();
    QByteArray reply;
    EXPECT_EQ(link.SendSensorCommandTries(5, "VR", reply), 0);
    EXPECT_GE(timer.elapsed(), 55);
    EXPECT_LT(timer.elapsed(), 1000);
    // A sensor without a channel is refused at once.
    timer.restart();
    EXPECT_EQ(link.SendSensorCommandTries(6, "VR", reply), 0);
    EXPECT_LT(timer.elapsed(), 20);
}

TEST(ExchangeWithoutSensor, TheGuiKeepsServingItsEventsWhileTheTriesRun)
{
    auto settings = fastSettings(30, 3);
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(5, kLoopback));
    int timerFired = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++timerFired; });
    ticker.start(5);
    QByteArray reply;
    EXPECT_EQ(link.SendSensorCommandTries(5, "VR", reply), 0);
    // About 90 ms of tries: the 5 ms timer kept firing on this very thread.
    EXPECT_GE(timerFired, 8);
}

TEST_F(ExchangeTest, PumpedEventsCannotStartASecondExchangeWithTheSameSensor)
{
    settings_ = fastSettings(200, 2);
    start([](const QByteArray& command, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return std::vector<QByteArray>{command.contains("F1") ? ackFrame(3) : replyFrame(3, "inner")};
    });
    int nested = -1;
    bool busyInside = false;
    bool inPump = false;
    link_->setHooks({[&] {
                         if (inPump || nested != -1)
                             return;
                         inPump = true;
                         busyInside = link_->isBusy(3);
                         QByteArray reply;
                         nested = link_->SendSensorCommandTries(3, "VR", reply);
                         inPump = false;
                     },
                     {}});
    EXPECT_EQ(link_->SendSensorCommandAck(3, "F1"), 1);
    EXPECT_TRUE(busyInside);
    EXPECT_EQ(nested, 0);
    // The nested exchange sent nothing.
    EXPECT_EQ(peer_->commands(), std::vector<QByteArray>{ztx::linkCommandFrame(3, "F1")});
}

struct SlotCase
{
    int slotCount;
    bool parallel;
};

class ExchangeSlotTest : public ::testing::TestWithParam<SlotCase>
{};

TEST_P(ExchangeSlotTest, DifferentSensorsRunAtOnceUnlessTheSlotsAreSpent)
{
    auto settings = fastSettings(400, 1);
    settings.exchangeSlots = GetParam().slotCount;
    auto slowAck = [](const QByteArray&, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        return std::vector<QByteArray>{};
    };
    ScriptedPeer peer1(settings.remotePortBase + 1, [&](const QByteArray& c, int t) {
        slowAck(c, t);
        return std::vector<QByteArray>{ackFrame(1)};
    });
    ScriptedPeer peer2(settings.remotePortBase + 2, [&](const QByteArray& c, int t) {
        slowAck(c, t);
        return std::vector<QByteArray>{ackFrame(2)};
    });
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(1, kLoopback));
    ASSERT_TRUE(link.openChannel(2, kLoopback));
    QElapsedTimer timer;
    timer.start();
    int result1 = -1;
    int result2 = -1;
    std::thread first([&] { result1 = link.SendSensorCommandAck(1, "ST"); });
    std::thread second([&] { result2 = link.SendSensorCommandAck(2, "ST"); });
    first.join();
    second.join();
    EXPECT_EQ(result1, 1);
    EXPECT_EQ(result2, 1);
    if (GetParam().parallel)
        EXPECT_LT(timer.elapsed(), 230);
    else
        EXPECT_GE(timer.elapsed(), 240);
}

TEST(ExchangeSlot, NoSlotWithinTheWaitIsAFailedExchangeThatSendsNothing)
{
    auto settings = fastSettings(400, 1);
    settings.exchangeSlots = 1;
    settings.slotWaitMs = 50;
    ScriptedPeer slow(settings.remotePortBase + 1, [](const QByteArray&, int) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return std::vector<QByteArray>{ackFrame(1)};
    });
    ScriptedPeer quick(settings.remotePortBase + 2,
                       [](const QByteArray&, int) { return std::vector<QByteArray>{ackFrame(2)}; });
    SensorLink link(settings);
    ASSERT_TRUE(link.openChannel(1, kLoopback));
    ASSERT_TRUE(link.openChannel(2, kLoopback));
    int first = -1;
    std::thread holder([&] { first = link.SendSensorCommandAck(1, "ST"); });
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && slow.count() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return slow.count() == 1;
    }());
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link.SendSensorCommandAck(2, "ST"), 0);
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_EQ(quick.count(), 0);
    holder.join();
    EXPECT_EQ(first, 1);
}

INSTANTIATE_TEST_SUITE_P(Slots, ExchangeSlotTest, ::testing::Values(SlotCase{4, true}, SlotCase{1, false}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             return "Slots" + std::to_string(info.param.slotCount);
                         });

} // namespace

namespace {

// A local process that sends to the workstation's port of sensor n from a
// port of its own.
class Spoofer
{
public:
    explicit Spoofer(int localPort) : fd_(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        to_.sin_family = AF_INET;
        to_.sin_addr.s_addr = htonl(kLoopback);
        to_.sin_port = htons(static_cast<quint16>(localPort));
    }
    ~Spoofer() { ::close(fd_); }
    void send(const QByteArray& datagram) const
    {
        ::sendto(fd_, datagram.constData(), size_t(datagram.size()), 0, reinterpret_cast<const sockaddr*>(&to_),
                 sizeof to_);
    }

private:
    int fd_;
    sockaddr_in to_{};
};

} // namespace

// Datagrams of another port reach the channel before the sensor's own reply
// to every try: a well-formed ACK where the sensor says NAK, and garbage.
// Only the sensor's own answer counts; the others are dropped and counted.
TEST_F(ExchangeTest, ASpoofedAckFromAnotherPortCannotStandInForTheSensorsNak)
{
    Spoofer spoofer(settings_.localPortBase + 3);
    QTemporaryDir logs;
    settings_.qLogFlag = true;
    settings_.logFolder = logs.path();
    start([&](const QByteArray&, int) {
        spoofer.send(ackFrame(3));
        spoofer.send("garbage");
        return std::vector<QByteArray>{nakFrame(3)};
    });
    EXPECT_EQ(link_->SendSensorCommandAck(3, "F1"), 0);
    EXPECT_EQ(peer_->count(), 1);   // the NAK is an answer: no further try
    EXPECT_EQ(link_->network().channel(3)->ignoredDatagrams(), 2u);
    // One line of the command log for the try, not one per datagram.
    QByteArray logged;
    for (const QFileInfo& f : QDir(logs.path()).entryInfoList(QDir::Files)) {
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            logged += file.readAll();
    }
    EXPECT_EQ(logged.count("Dropped datagrams of other senders: 2\r\n"), 1) << logged.toStdString();
    // The peer's thread sends through the spoofer: it ends before the spoofer goes.
    peer_.reset();
}
