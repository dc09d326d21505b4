// ztx-hostsim as a process of its own against the running link, and its
// verdict on a reply that is not one of the link's.
#include "common/temp_home.h"
#include "interfaces/gui/serial_host_port.h"
#include "interfaces/remote_com.h"
#include "platform/gui/message_service.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace ztx;

namespace {

const QString kHostSim = QStringLiteral(ZTX_BIN_DIR "/tools/hostsim/ztx-hostsim");

QString firstLine(QProcess& p)
{
    if (!p.canReadLine() && !p.waitForReadyRead(5000))
        return {};
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

} // namespace

TEST(HostSimProcess, StrictHostAcceptsEveryReplyOfTheLink)
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride useBoxes(boxes);
    CRemoteCom link{&SerialHostPort::create, &deliverHostNotice};
    link.SetSensorState(1, 1);
    link.SetSensorUnit(1, 2);
    link.SetSensorMasses(1, std::array<int, 20>{4, 0, 28});
    link.SetSensorValues(1, {2.5e-10f, 0.f, -1.5e-9f});
    link.SetSensorFlags(1, {1, 0, 12});
    link.SetSensorState(2, 2);

    QProcess host;
    host.start(kHostSim, {"--strict", "--sensors", "1-3", "--count", "3", "--interval-ms", "50",
                          "--start-on-input", "--reply-ms", "3000", "--raw", "DA01E7\\r\\n", "--raw",
                          "\\x00\\xFFDA\\r\\n"});
    ASSERT_TRUE(host.waitForStarted(5000));
    const QString device = firstLine(host);
    ASSERT_FALSE(device.isEmpty());
    qputenv("ZTX_COM2", device.toLocal8Bit());
    ASSERT_EQ(link.Open(2, 0, 1), 1);
    // The link purges its port as it opens it: the host asks only now, a
    // request sent before would be lost whatever the load.
    ASSERT_EQ(host.write("\n"), 1);
    host.closeWriteChannel();
    ASSERT_TRUE(host.waitForFinished(15000));
    const QString out = QString::fromLocal8Bit(host.readAllStandardOutput());
    EXPECT_EQ(host.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("DA01E7<0d><0a> -> erSUMCD ok"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("DA02E7<0d><0a> -> da2ERRE1 ok"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("-> da1T,004,2.50E-10,0001,000,0.00E-00,0000,028,-1.50E-09,1100,")))
        << out.toStdString();
    EXPECT_EQ(out.count(QStringLiteral(" ok")), 2 + 9);
    link.ClosePort();
    qunsetenv("ZTX_COM2");
}

TEST(HostSimProcess, StrictHostFailsOnAMalformedReply)
{
    QProcess host;
    host.start(kHostSim, {"--strict", "--sensors", "1", "--count", "1", "--reply-ms", "3000"});
    ASSERT_TRUE(host.waitForStarted(5000));
    const QString device = firstLine(host);
    ASSERT_FALSE(device.isEmpty());
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    // No echo and no line-end changes on this end: the host gets just the reply.
    termios t {};
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    const char reply[] = "da1XYZ00\r\n";
    ASSERT_EQ(::write(fd, reply, sizeof reply - 1), ssize_t(sizeof reply - 1));
    ASSERT_TRUE(host.waitForFinished(10000));
    ::close(fd);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(host.readAllStandardOutput()).contains(QStringLiteral("-> da1XYZ00 BAD (checksum)")));
}
