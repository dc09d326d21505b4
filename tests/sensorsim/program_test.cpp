// ztx-sensorsim as a separate process, talked to by a hand-written client
// whose frames and checksums are written out by hand.
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(ZTX_BIN_DIR "/tools/sensorsim/ztx-sensorsim");

// Starts the program and reads the port of every sensor it announces.
QMap<int, quint16> startProgram(QProcess* process, const QStringList& arguments)
{
    process->start(kProgram, arguments);
    EXPECT_TRUE(process->waitForStarted(5000));
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("serving") && timer.elapsed() < 10000 && process->state() == QProcess::Running) {
        process->waitForReadyRead(200);
        out += process->readAllStandardOutput();
    }
    QMap<int, quint16> ports;
    static const QRegularExpression line(QStringLiteral("^sensor (\\d+) on 127\\.0\\.0\\.1:(\\d+),"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLatin1(out));
    while (it.hasNext()) {
        const auto match = it.next();
        ports[match.captured(1).toInt()] = static_cast<quint16>(match.captured(2).toUInt());
    }
    return ports;
}

void stopProgram(QProcess* process)
{
    process->terminate();
    ASSERT_TRUE(process->waitForFinished(5000));
    EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process->exitCode(), 0);
}

QByteArray exchange(QUdpSocket& client, quint16 port, const QByteArray& frame, int timeoutMs = 2000)
{
    client.writeDatagram(frame, QHostAddress::LocalHost, port);
    if (!client.waitForReadyRead(timeoutMs))
        return {};
    return client.receiveDatagram().data();
}

} // namespace

TEST(SimulatorProgram, ServesFourSensorsToAHandWrittenClient)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("commands.log"));
    QProcess process;
    const QMap<int, quint16> ports = startProgram(
        &process, {"--sensors", "1-4", "--remote-base", "0", "--local-base", "0", "--log", log, "--quiet"});
    ASSERT_EQ(ports.keys(), (QList<int>{1, 2, 3, 4}));

    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    struct Case
    {
        int sensor;
        QByteArray frame;
        QByteArray reply;
    } cases[] = {
        {1, "#01VR012C\r\n",
         QByteArray("#01\x06"
                    "1.31014D\r\n")},
        {2, "#02VR012D\r\n",
         QByteArray("#02\x06"
                    "1.31014E\r\n")},
        {3, "#03ST012D\r\n",
         QByteArray("#03\x06"
                    "008C\r\n")},
        {4, "#04ST012E\r\n",
         QByteArray("#04\x06"
                    "008D\r\n")},
        {1, "#01ST012b\r\n",
         QByteArray("#01\x15"
                    "0099\r\n")}, // lower-case checksum: refused
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchange(client, ports[c.sensor], c.frame), c.reply) << c.frame.constData();
    stopProgram(&process);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 5);
    const char* tails[] = {" S01 VR", " S02 VR", " S03 ST", " S04 ST", " S01 #01ST012b[CR][LF] (bad checksum)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(lines[i].endsWith(tails[i])) << lines[i].constData();
}

TEST(SimulatorProgram, ScriptOptionsAndRefusedArguments)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("run.txt"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("sensor 2 drop 1\nsensor 1 version 1.20\n");
    file.close();

    QProcess process;
    const QMap<int, quint16> ports = startProgram(
        &process, {"--sensors", "1-2", "--remote-base", "0", "--local-base", "0", "--script", script, "--quiet"});
    ASSERT_EQ(ports.size(), 2);
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    EXPECT_EQ(exchange(client, ports[1], "#01VR012C\r\n"), QByteArray("#01\x06"
                                                                      "1.20014B\r\n"));
    EXPECT_TRUE(exchange(client, ports[2], "#02VR012D\r\n", 300).isEmpty()); // the one dropped reply
    EXPECT_EQ(exchange(client, ports[2], "#02VR012D\r\n"), QByteArray("#02\x06"
                                                                      "1.31014E\r\n"));
    stopProgram(&process);

    for (const QStringList& arguments : {QStringList{"--sensors", "0"}, QStringList{"--family", "3"},
                                         QStringList{"--set", "fly away"}, QStringList{"--scenario", "storm"}}) {
        QProcess refused;
        refused.start(kProgram, arguments);
        ASSERT_TRUE(refused.waitForFinished(5000));
        EXPECT_EQ(refused.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(refused.readAllStandardError().startsWith("ztx-sensorsim: "));
    }
}

// A control file written while the program serves: "silent on" stops the
// replies of its sensor alone, "silent off" brings them back; the file is
// taken away once applied.
TEST(SimulatorProgram, AControlFileSilencesASensorAndBringsItBack)
{
    QTemporaryDir dir;
    const QString control = dir.filePath(QStringLiteral("control.txt"));
    QProcess process;
    const QMap<int, quint16> ports = startProgram(
        &process, {"--sensors", "1-2", "--remote-base", "0", "--local-base", "0", "--quiet", "--control", control});
    ASSERT_EQ(ports.keys(), (QList<int>{1, 2}));
    QUdpSocket client;
    ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
    const QByteArray vr1 = "#01VR012C\r\n", vr2 = "#02VR012D\r\n";
    ASSERT_FALSE(exchange(client, ports[1], vr1).isEmpty());

    const auto order = [&](const QByteArray& lines) {
        QFile file(control + ".new");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        ASSERT_TRUE(QFile::rename(control + ".new", control));
        QElapsedTimer t;
        t.start();
        while (QFile::exists(control) && t.elapsed() < 3000)
            process.waitForReadyRead(20);
        EXPECT_FALSE(QFile::exists(control)) << "the file is taken once applied";
    };
    order("sensor 1 silent on\n");
    EXPECT_TRUE(exchange(client, ports[1], vr1, 400).isEmpty()) << "sensor 1 is silent";
    EXPECT_FALSE(exchange(client, ports[2], vr2).isEmpty()) << "sensor 2 answers on";
    order("sensor 1 silent off\n");
    EXPECT_FALSE(exchange(client, ports[1], vr1).isEmpty()) << "sensor 1 answers again";
    stopProgram(&process);
}
