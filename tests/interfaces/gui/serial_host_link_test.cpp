// The host link on a real serial port: a QSerialPort on a pseudo-terminal,
// the test playing the host on the other end.
#include "common/pty_pair.h"

#include "common/temp_home.h"
#include "interfaces/gui/serial_host_port.h"
#include "interfaces/host_checksum.h"
#include "interfaces/remote_com.h"
#include "platform/clock.h"
#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

#include <thread>

using namespace ztx;

namespace {

class SerialHostLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.ok());
        qputenv("ZTX_COM2", pty.device().toLocal8Bit());
    }
    void TearDown() override
    {
        link.ClosePort();
        qunsetenv("ZTX_COM2");
    }
    QByteArray logText() const
    {
        QFile f(link.logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& call : recorded.calls())
            out << call.text;
        return out;
    }

    TempHome home;
    PtyPair pty;
    RecordingMessageService recorded;
    MessageServiceOverride useRecorded{recorded};
    CRemoteCom link{&SerialHostPort::create, &deliverHostNotice};
};

} // namespace

TEST_F(SerialHostLinkTest, AHostReadsByteExactRepliesAndTheLogHoldsBothWays)
{
    ManualClock clock(CTime(2026, 12, 27, 10, 11, 12));
    ScopedClockOverride useClock(clock);
    ASSERT_EQ(link.Open(2, 0, 0), 1) << boxes().join(" / ").toStdString();
    EXPECT_TRUE(link.logPath().endsWith(QStringLiteral("HOSTCOMMLOG/H_261227_01.TXT")));

    pty.send("DA01E6\r\n");
    EXPECT_EQ(pty.receiveLine(), "da1NONE2\r\n");

    link.SetSensorState(1, 1);
    link.SetSensorUnit(1, 1);
    std::array<int, 20> masses{};
    masses[0] = 18;
    link.SetSensorMasses(1, masses);
    link.SetSensorValues(1, {1.23e-5f});
    link.SetSensorFlags(1, {4});
    pty.send("DA01E6\r\n");
    QByteArray data = "da1P,018,1.23E-05,0100";
    for (int i = 0; i < 11; ++i)
        data += ",000,0.00E-00,0000";
    EXPECT_EQ(pty.receiveLine(), data + "35\r\n");

    link.SetSensorState(1, 2);
    pty.send("DA01E6\r\n");
    EXPECT_EQ(pty.receiveLine(), "da1ERRE0\r\n");

    link.ClosePort();
    const QByteArray log = logText();
    EXPECT_TRUE(log.startsWith("10:11:12 R(8):DA01E6[CR][LF]\r\n10:11:12 S:da1NONE2[CR][LF]\r\n\r\n"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("10:11:12 S:da1ERRE0[CR][LF]\r\n\r\n"));
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SerialHostLinkTest, TheTerminalRunsAtTheCodesBaudRate8N1WithoutFlowControl)
{
    const std::pair<int, speed_t> codes[] = {{0, B9600}, {1, B19200}, {2, B38400}};
    for (auto [code, speed] : codes) {
        ASSERT_EQ(link.Open(2, code, 0), 1);
        termios t {};
        ASSERT_EQ(tcgetattr(pty.terminalFd(), &t), 0);
        EXPECT_EQ(cfgetospeed(&t), speed) << code;
        EXPECT_EQ(cfgetispeed(&t), speed) << code;
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), tcflag_t(0));
        EXPECT_EQ(link.ClosePort(), 1);
    }
    // The refused modem lines of a pseudo-terminal did not fail the opening.
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(SerialHostLinkTest, AMissingDeviceIsToldAndALaterOpenSucceeds)
{
    qputenv("ZTX_COM2", home.file(QStringLiteral("no-such-tty")).toLocal8Bit());
    EXPECT_EQ(link.Open(2, 0, 0), 0);
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("COM2 cannot be opened.")});
    qputenv("ZTX_COM2", pty.device().toLocal8Bit());
    EXPECT_EQ(link.Open(2, 0, 0), 1);
    // The port the link holds cannot be opened a second time.
    CRemoteCom second{&SerialHostPort::create, &deliverHostNotice, home.file(QStringLiteral("second"))};
    EXPECT_EQ(second.Open(2, 0, 0), 0);
}

TEST_F(SerialHostLinkTest, TwoRequestsInOneWriteGetOneReplyToTheNewest)
{
    ASSERT_EQ(link.Open(2, 0, 0), 1);
    pty.send("DA01E6\r\nDA01E7\r\n");
    EXPECT_EQ(pty.receiveLine(), "erSUMCD\r\n");
    // The older request was dropped: no second reply follows, not even
    // after the next byte.
    EXPECT_EQ(pty.receive(1, 300), QByteArray());
    pty.send("X");
    EXPECT_EQ(pty.receive(1, 300), QByteArray());
    pty.send("\r\n");
    EXPECT_EQ(pty.receiveLine(), "erD7\r\n");
    pty.send("DA01E6\r\n");
    EXPECT_EQ(pty.receiveLine(), "da1NONE2\r\n");
}

TEST_F(SerialHostLinkTest, BadInputGetsItsErrorReplyAndTheLinkAnswersRightAfter)
{
    ASSERT_EQ(link.Open(2, 0, 0), 1);
    pty.send(QByteArray(5000, 'A'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    pty.send("\r\n");
    EXPECT_EQ(pty.receiveLine(), "erD7\r\n");
    // 0x00 and 0xFF are bytes of the line like any other.
    pty.send(QByteArray("DA\x00" "1E6\r\n", 8));
    EXPECT_EQ(pty.receiveLine(), "erSUMCD\r\n");
    const QByteArray body("DA\xFF" "1", 4);
    pty.send(body + FormatChecksum(body) + "\r\n");
    EXPECT_EQ(pty.receiveLine(), "erD7\r\n");
    pty.send("DA01E6\r\n");
    EXPECT_EQ(pty.receiveLine(), "da1NONE2\r\n");
    link.ClosePort();
    EXPECT_EQ(logText().count("<CommError> R:too long\r\n"), 1);
}

TEST_F(SerialHostLinkTest, CloseJoinsTheThreadWhileTheHostFloods)
{
    ASSERT_EQ(link.Open(2, 0, 0), 1);
    std::atomic<bool> flooding{true};
    std::thread host([&] {
        while (flooding.load()) {
            pty.send("DA01E6\r\nDA01E6\r\n");
            pty.receive(1 << 20, 1);
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(link.ClosePort(), 1);
    EXPECT_LT(t.elapsed(), CRemoteCom::kCloseWaitMs);
    flooding.store(false);
    host.join();
}

TEST_F(SerialHostLinkTest, AHostEndThatGoesAwayIsLoggedAndTheLinkKeepsRunning)
{
    ASSERT_EQ(link.Open(2, 0, 0), 1);
    pty.send("DA01E6\r\n");
    EXPECT_EQ(pty.receiveLine(), "da1NONE2\r\n");
    pty.closeHost();
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_TRUE(link.isOpen());
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(link.ClosePort(), 1);
    EXPECT_LT(t.elapsed(), 1500);
    const qsizetype failures = logText().count("<CommError> R:false ReturnERR(");
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 4);
}
