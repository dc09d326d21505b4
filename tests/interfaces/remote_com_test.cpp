// CRemoteCom over a port in memory: open and close, the receive thread's
// answers, Write's messages and bounds, a device that goes away.
#include "interfaces/remote_com.h"

#include "interfaces/host_link_io.h"
#include "common/temp_home.h"
#include "scripted_port.h"

#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>

using namespace ztx;

namespace {

struct Shown
{
    std::mutex mutex;
    QStringList texts;
    std::vector<std::function<void()>> closers;
};

class RemoteComTest : public ::testing::Test
{
protected:
    TempHome home;
    std::shared_ptr<ScriptedPortState> port = std::make_shared<ScriptedPortState>();
    std::shared_ptr<Shown> shown = std::make_shared<Shown>();
    std::unique_ptr<CRemoteCom> link = std::make_unique<CRemoteCom>(
        [p = port] { return std::make_unique<ScriptedPort>(p); },
        [s = shown](const QString& text, std::function<void()> closed) {
            std::lock_guard lock(s->mutex);
            s->texts << text;
            s->closers.push_back(std::move(closed));
        });

    QStringList texts()
    {
        std::lock_guard lock(shown->mutex);
        return shown->texts;
    }
    QByteArray logText() const
    {
        QFile f(link->logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(RemoteComTest, OpensTheMappedDeviceAtTheCodesBaudRate)
{
    qputenv("ZTX_COM7", "/dev/pts/test7");
    const std::pair<int, int> codes[] = {{0, 9600}, {1, 19200}, {2, 38400}, {5, 9600}};
    for (auto [code, baud] : codes) {
        ASSERT_EQ(link->Open(7, code, 0), 1);
        EXPECT_EQ(port->openedDevice, QStringLiteral("/dev/pts/test7"));
        EXPECT_EQ(port->baudRate, baud);
        EXPECT_EQ(link->portName(), QStringLiteral("COM7"));
        EXPECT_EQ(link->ClosePort(), 1);
        EXPECT_TRUE(port->destroyed);
        port->destroyed = false;
    }
    qunsetenv("ZTX_COM7");
    EXPECT_TRUE(texts().isEmpty());
}

TEST_F(RemoteComTest, AMissingDeviceIsToldAndTheNextOpenTriesAgain)
{
    port->openResult = HostBytePort::OpenResult::NotOpened;
    EXPECT_EQ(link->Open(2, 0, 0), 0);
    EXPECT_FALSE(link->isOpen());
    EXPECT_EQ(texts(), QStringList{QStringLiteral("COM2 cannot be opened.")});
    port->openResult = HostBytePort::OpenResult::Opened;
    EXPECT_EQ(link->Open(2, 0, 0), 1);
    EXPECT_TRUE(link->isOpen());
}

TEST_F(RemoteComTest, ARefusedSettingFailsTheOpenWithoutAMessage)
{
    port->openResult = HostBytePort::OpenResult::SettingFailed;
    EXPECT_EQ(link->Open(2, 0, 0), 0);
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_TRUE(port->destroyed);
}

TEST_F(RemoteComTest, NoPortObjectIsTheEventMessage)
{
    link->setPortFactory([] { return std::unique_ptr<HostBytePort>(); });
    EXPECT_EQ(link->Open(2, 0, 0), 0);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Event cannot be created.")});
}

TEST_F(RemoteComTest, AnswersTheNewestLineOfARead_DropsTheOlderAndLogsBothWays)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    // Two requests in one read: the reply answers the second (its checksum
    // is wrong), the first is dropped and counted.
    port->feed("DA01E6\r\nDA01E7\r\n");
    EXPECT_EQ(port->waitWritten(9), "erSUMCD\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(port->takeWritten(), "erSUMCD\r\n");
    // A host that sends one request per reply sees each answered.
    port->feed("DA01E6\r\n");
    EXPECT_EQ(port->waitWritten(10), "da1NONE2\r\n");
    port->takeWritten();
    port->feed("D");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(port->takeWritten(), "");
    port->feed("A01E6\r\n");
    EXPECT_EQ(port->waitWritten(10), "da1NONE2\r\n");
    link->ClosePort();
    const QByteArray log = logText();
    EXPECT_TRUE(log.contains(" R(16):DA01E6[CR][LF]DA01E7\r\r\n")) << log.toStdString();
    EXPECT_EQ(log.count("<CommError> R:dropped(1)"), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(" S:da1NONE2[CR][LF]\r\n\r\n"));
    EXPECT_TRUE(log.contains(" R(1):D\r\n"));
}

TEST_F(RemoteComTest, AfterABurstOfTwoThousandRequestsTheNextOneIsAnsweredAtOnce)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    QByteArray burst;
    for (int i = 0; i < 2000; ++i)
        burst += "DA01E6\r\n";
    port->feed(burst);
    // The port hands the burst over in as many reads as it takes: each read
    // answers the newest line it completed, so a few replies may come, all
    // to this sensor, never one per request.
    EXPECT_TRUE(port->waitWritten(10).startsWith("da1NONE2\r\n"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const QByteArray answered = port->takeWritten();
    EXPECT_EQ(QByteArray(answered).replace("da1NONE2\r\n", ""), "");
    EXPECT_LT(answered.count("\r\n"), 100);
    // The fresh request, for another sensor, gets its own reply next.
    port->feed("DA02E7\r\n");
    EXPECT_EQ(port->waitWritten(10), "da2NONE3\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(port->takeWritten(), "da2NONE3\r\n");
}

TEST_F(RemoteComTest, FiveThousandBytesWithoutLineEndAreRefusedOnce)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    port->feed(QByteArray(5000, 'A'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    port->feed("\r\n");
    EXPECT_EQ(port->waitWritten(6), "erD7\r\n");
    port->takeWritten();
    port->feed("DA01E6\r\n");
    EXPECT_EQ(port->waitWritten(10), "da1NONE2\r\n");
    link->ClosePort();
    EXPECT_EQ(logText().count("<CommError> R:too long"), 1);
}

TEST_F(RemoteComTest, AStuckOutputQueueGivesItsMessageWithinTheBound)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    port->stuckQueue = 4090;
    QElapsedTimer t;
    t.start();
    port->feed("DA01E6\r\n");
    while (texts().isEmpty() && t.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(t.elapsed(), HostLinkIo::kWriteWaitMs - 100);
    EXPECT_LT(t.elapsed(), HostLinkIo::kWriteWaitMs + 1000);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Transmission buffer does not become empty.")});
    // The same text is not posted again while its box is open.
    port->feed("DA01E6\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(2300));
    EXPECT_EQ(texts().size(), 1);
    link->ClosePort();
    EXPECT_TRUE(logText().contains("<CommError> Transmission buffer does not become empty.\r\n\r\n"));
}

TEST_F(RemoteComTest, CloseEndsTheThreadQuicklyEvenWhileAWriteWaits)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    port->stuckQueue = 4090;
    port->feed("DA01E6\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(link->ClosePort(), 1);
    EXPECT_LT(t.elapsed(), 500);
    EXPECT_TRUE(port->destroyed);
}

TEST_F(RemoteComTest, AWriteErrorIsLoggedAndTheLinkGoesOn)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    port->set(&ScriptedPortState::writeFails, true);
    port->feed("DA01E6\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    port->set(&ScriptedPortState::writeFails, false);
    port->feed("DA01E6\r\n");
    EXPECT_EQ(port->waitWritten(10), "da1NONE2\r\n");
    link->ClosePort();
    EXPECT_TRUE(logText().contains("<CommError> S:false ReturnERR(7) -> (da1NONE2[CR][LF])\r\n\r\n"));
}

TEST_F(RemoteComTest, ADeviceThatWentAwayIsReadAtMostOnceASecond)
{
    ASSERT_EQ(link->Open(2, 0, 0), 1);
    port->set(&ScriptedPortState::readFails, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_GE(port->failedWaitCount(), 2);
    EXPECT_LE(port->failedWaitCount(), 3);
    EXPECT_TRUE(link->isOpen());
    port->set(&ScriptedPortState::readFails, false);
    port->feed("DA01E6\r\n");
    EXPECT_EQ(port->waitWritten(10), "da1NONE2\r\n");
    link->ClosePort();
    EXPECT_TRUE(logText().contains("<CommError> R:false ReturnERR(8) -> (don't receive)\r\n"));
}

TEST(HostLinkIo, NotOpenAndTooLong)
{
    TempHome home;
    HostCommLog log;
    log.prepare();
    QStringList shown;
    HostNotices notices([&](const QString& text, std::function<void()> closed) {
        shown << text;
        closed();
    });
    HostLinkIo closed(nullptr, log, notices);
    EXPECT_EQ(closed.Write("x"), 0);
    char buffer[8];
    EXPECT_EQ(closed.Read(buffer, 8), 0);
    auto state = std::make_shared<ScriptedPortState>();
    ScriptedPort port(state);
    port.open(QStringLiteral("x"), 9600, 4096, nullptr);
    HostLinkIo io(&port, log, notices);
    EXPECT_EQ(io.Write(QByteArray(4097, 'x')), 0);
    EXPECT_EQ(io.Write(QByteArray(4096, 'x')), 1);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Communication is not started."),
                                  QStringLiteral("Communication is not started."),
                                  QStringLiteral("Transmission data is too long.")}));
}
