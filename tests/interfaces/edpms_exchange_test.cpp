// The client against ztx-edpmssim on loopback: batches, answers, time-outs,
// clock settings, reconnection and the log. The send tick and the result
// time-outs are fired by hand; the worker's waits run 20 times faster.
#include "edpms_fixture.h"
#include "common/edpms_sim_process.h"

#include "common/temp_home.h"
#include "sensorlink/sensor_messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

using namespace ztx;
using namespace edpms_test;

namespace {

class StatusRecorder : public QObject
{
public:
    std::vector<int> states;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == messageEventType(WM_EDPMS_STATUS)) {
            states.push_back(static_cast<SensorMessageEvent*>(e)->wParam());
            return true;
        }
        return QObject::event(e);
    }
};

QByteArray shown(QByteArrayView bytes)
{
    QByteArray out(bytes.data(), bytes.size());
    out.replace("\r", "[CR]");
    out.replace("\n", "[LF]");
    return out;
}

} // namespace

class EdpmsExchange : public ::testing::Test
{
protected:
    ~EdpmsExchange() override
    {
        if (client)
            client->OnDestroy();
        client.reset();
        if (sim)
            sim->stop();
    }

    void startSim(const QStringList& script = {})
    {
        sim = std::make_unique<EdpmsSimProcess>(script, home.file(QStringLiteral("sim.log")));
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        port = sim->port();
    }

    void startClient(const QByteArray& extra = {})
    {
        home.write(QStringLiteral("PendrixZTX.INI"),
                   "[EDPMS]\r\nEdpmsFlag=1\r\nSvrIpAddress=127.0.0.1\r\nSvrPortNo=" + QByteArray::number(port)
                       + "\r\n" + extra);
        CEdpmsTcp::Services services = docs.services();
        services.setClock = [this](const EdpmsTimeFields& f) {
            std::lock_guard lock(clockMutex);
            clockSets.push_back(f);
            if (clockAllowed)
                clock.setTime(CTime(f.year, f.month, f.day, f.hour, f.minute, f.second));
            return clockAllowed;
        };
        CEdpmsTcp::Options options;
        options.settingsPath = home.file(QStringLiteral("PendrixZTX.INI"));
        options.logFolder = home.file(QStringLiteral("EDPMSLOG"));
        options.timeScale = 20;
        options.afterLine = afterLine;
        client = std::make_unique<CEdpmsTcp>(services, options);
        client->timers().setRealTicks(false);
        client->setReceiver(&statuses);
        ASSERT_TRUE(client->OnInitDialog());
    }

    bool pumpUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
        }
        QCoreApplication::processEvents();
        return true;
    }

    bool connectClient()
    {
        return pumpUntil([&] { return client->connected() && sim->count("E connected") >= 1; });
    }
    void tick() { client->timers().fire(CEdpmsTcp::IDT_EDPMS_SEND); }
    bool simLogged(const QByteArray& line, int times = 1)
    {
        if (pumpUntil([&] { return sim->count(line) >= times; }))
            return true;
        for (const QByteArray& l : sim->log())
            ADD_FAILURE() << "host: " << l.constData();
        return false;
    }

    // A unit-3 document with `lines` data lines waiting.
    CPendrixZTXDoc& unitWithLines(int unit, int lines)
    {
        CPendrixZTXDoc& d = docs.make(unit);
        client->BuildResultHeader(&d);
        for (int i = 0; i <= lines; ++i)
            docs.addRecord(d, *client, float(i + 1), 100 + i);
        return d;
    }

    // What the client put on the wire for the unit's waiting batch.
    QList<QByteArray> expectedBatch(int unit, int lines, const QByteArray& header = {})
    {
        QList<QByteArray> out;
        const QByteArrayView h = client->store().header(unit);
        out << shown(header.isEmpty() ? QByteArray(h.data(), h.size()) : header);
        for (int i = 0; i < lines; ++i)
            out << shown(client->store().lineAt(unit, i));
        return out;
    }

    TempHome home;
    ManualClock clock{CTime(2024, 1, 31, 12, 0, 0)};
    ScopedClockOverride clockOverride{clock};
    Docs docs;
    StatusRecorder statuses;
    std::unique_ptr<EdpmsSimProcess> sim;
    int port = 0;
    std::function<void(int, int)> afterLine;
    std::mutex clockMutex;
    std::vector<EdpmsTimeFields> clockSets;
    bool clockAllowed = true;
    std::unique_ptr<CEdpmsTcp> client;
};

TEST_F(EdpmsExchange, AFullBatchGoesOutByteForByteAndItsAcknowledgementConsumesIt)
{
    startSim();
    startClient("SampleCnt3=10\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 10);
    const QList<QByteArray> expected = expectedBatch(3, 10);
    EXPECT_TRUE(expected[0].startsWith("3_RESULT:10:11:05:002:004:000:"));
    tick();
    EXPECT_TRUE(client->awaiting(3));
    EXPECT_TRUE(client->timers().isActive(2));
    ASSERT_TRUE(simLogged("E batch 1 unit 3 lines 10"));
    EXPECT_EQ(sim->received(), expected);
    EXPECT_EQ(sim->count("E bad header"), 0);
    for (const QByteArray& line : sim->log())
        EXPECT_FALSE(line.contains("[LF]") || line.startsWith("E bad")) << line.constData();
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3); }));
    EXPECT_EQ(client->store().waitingLines(3), 0);
    EXPECT_FALSE(client->timers().isActive(2));
    EXPECT_EQ(statuses.states, (std::vector<int>{0, 1, 1}));
}

TEST_F(EdpmsExchange, ARefusedBatchGoesAgainUntilAcknowledged)
{
    startSim({QStringLiteral("unit 3 nak"), QStringLiteral("batch 2 ack")});
    startClient("SampleCnt3=4\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 4);
    const QList<QByteArray> batch = expectedBatch(3, 4);
    tick();
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3) && client->retryCount(3) == 1; }));
    EXPECT_EQ(client->store().waitingLines(3), 4);
    tick();
    ASSERT_TRUE(simLogged("E batch 2 unit 3 lines 4"));
    ASSERT_TRUE(pumpUntil([&] { return client->store().waitingLines(3) == 0; }));
    EXPECT_EQ(client->retryCount(3), 0);
    EXPECT_EQ(sim->received(), batch + batch);
}

TEST_F(EdpmsExchange, WithoutRetriesOneRefusalOrTimeOutDropsTheBatch)
{
    startSim({QStringLiteral("unit 3 nak"), QStringLiteral("unit 4 silent")});
    startClient("SampleCnt3=2\r\nSampleCnt4=2\r\nResultRetryCntLmt=0\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 3);
    unitWithLines(4, 2);
    tick();
    ASSERT_TRUE(simLogged("E batch 2 unit 4 lines 2"));
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3); }));
    EXPECT_EQ(client->store().waitingLines(3), 1);
    EXPECT_TRUE(client->awaiting(4));
    ASSERT_TRUE(client->timers().fire(3));
    EXPECT_FALSE(client->awaiting(4));
    EXPECT_EQ(client->store().waitingLines(4), 0);
    EXPECT_EQ(client->retryCount(4), 0);
}

TEST_F(EdpmsExchange, ATimeOutShowsUnconnectedUntilTheNextAnswer)
{
    startSim({QStringLiteral("batch 1 silent")});
    startClient("SampleCnt2=3\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(2, 3);
    tick();
    ASSERT_TRUE(simLogged("E batch 1 unit 2 lines 3"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(client->timers().fire(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(client->connected());
    EXPECT_EQ(statuses.states.back(), 0);
    EXPECT_EQ(client->retryCount(2), 1);
    tick();
    ASSERT_TRUE(simLogged("E batch 2 unit 2 lines 3"));
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(2); }));
    EXPECT_EQ(statuses.states, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(client->store().waitingLines(2), 0);
}

TEST_F(EdpmsExchange, AStoppedMeasurementSendsItsRestAsAPartialBatch)
{
    startSim();
    startClient("SampleCnt3=10\r\n");
    ASSERT_TRUE(connectClient());
    CPendrixZTXDoc& d = unitWithLines(3, 3);
    tick();
    EXPECT_FALSE(client->awaiting(3));   // fewer than ten while measuring
    d.Measuring = 0;
    const QByteArrayView h = client->store().header(3);
    const QByteArray header(h.data(), h.size());
    QByteArray partial = header;
    partial.replace(9, 2, "03");
    const QList<QByteArray> expected = expectedBatch(3, 3, partial);
    tick();
    EXPECT_EQ(client->partialCount(3), 3);
    ASSERT_TRUE(simLogged("E batch 1 unit 3 lines 3"));
    EXPECT_EQ(sim->received(), expected);
    EXPECT_EQ(sim->received()[0].mid(12), shown(header).mid(12));
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3); }));
    EXPECT_EQ(client->store().waitingLines(3), 0);
    EXPECT_EQ(client->partialCount(3), 0);
}

TEST_F(EdpmsExchange, TheHostSetsTheClockAndGetsTheTimeBefore)
{
    startSim({QStringLiteral("connect send 1ACK\\r2NAK\\rTIME_SET 20240131123456789\\r9AC")});
    startClient();
    CPendrixZTXDoc& measuring = docs.make(2);
    CPendrixZTXDoc& idle = docs.make(5);
    idle.Measuring = 0;
    CPendrixZTXDoc& beyond = docs.make(9);
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(simLogged("E time answer ACK:20240131120000000"));
    {
        std::lock_guard lock(clockMutex);
        ASSERT_EQ(clockSets.size(), 1u);
        const EdpmsTimeFields& f = clockSets[0];
        EXPECT_EQ(QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour, f.minute,
                                    f.second, f.millisecond),
                  QStringLiteral("2024-01-31 12:34:56.789"));
    }
    ASSERT_TRUE(pumpUntil([&] { return measuring.ClockChanged == 1; }));
    EXPECT_EQ(idle.ClockChanged, 0);
    EXPECT_EQ(beyond.ClockChanged, 0);
    // The two answers of the same receive changed only the status.
    EXPECT_EQ(statuses.states, (std::vector<int>{0, 1, 1, 1}));
}

TEST_F(EdpmsExchange, AnImpossibleTimeIsRefusedAndSetsNothing)
{
    startSim({QStringLiteral("connect send TIME_SET 20241301123456789\\r")});
    startClient();
    CPendrixZTXDoc& measuring = docs.make(1);
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(simLogged("E time answer NAK:20240131120000000"));
    QCoreApplication::processEvents();
    std::lock_guard lock(clockMutex);
    EXPECT_TRUE(clockSets.empty());
    EXPECT_EQ(measuring.ClockChanged, 0);
}

TEST_F(EdpmsExchange, WithoutTheRightToSetTheClockTheAnswerIsARefusal)
{
    clockAllowed = false;
    startSim({QStringLiteral("connect send TIME_SET 20240131123456789\\r")});
    startClient();
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(simLogged("E time answer NAK:20240131120000000"));
}

TEST_F(EdpmsExchange, AClockSettingDuringABatchIsAnsweredAfterIt)
{
    afterLine = [](int, int) { QThread::msleep(5); };
    startSim({QStringLiteral("header 1 send TIME_SET 20240131123456789\\r")});
    startClient("SampleCnt3=10\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 10);
    tick();
    ASSERT_TRUE(simLogged("E time answer ACK:20240131120000000"));
    const int batch = sim->indexOf("E batch 1 unit 3 lines 10");
    const int answer = sim->indexOf("E time answer ACK:20240131120000000");
    ASSERT_GE(batch, 0);
    EXPECT_GT(answer, batch);
}

TEST_F(EdpmsExchange, AnswersForNoUnitOrAnIdleUnitChangeOnlyTheStatus)
{
    startSim({QStringLiteral("connect send 9ACK\\r3ACK\\r")});
    startClient("SampleCnt3=2\r\n");
    CPendrixZTXDoc& d = docs.make(3);
    client->BuildResultHeader(&d);
    for (int i = 0; i < 3; ++i)
        docs.addRecord(d, *client, 1);
    ASSERT_TRUE(connectClient());
    ASSERT_TRUE(pumpUntil([&] { return statuses.states.size() >= 4; }));
    EXPECT_EQ(client->store().waitingLines(3), 2);
    EXPECT_FALSE(client->awaiting(3));
}

TEST_F(EdpmsExchange, AClosedConnectionIsMadeAgainAndTheCutBatchGoesAgain)
{
    startSim({QStringLiteral("batch 1 close")});
    startClient("SampleCnt3=2\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 2);
    tick();
    ASSERT_TRUE(simLogged("E closed"));
    ASSERT_TRUE(simLogged("E connected", 2));
    ASSERT_TRUE(pumpUntil([&] { return statuses.states.size() >= 4; }));
    EXPECT_EQ(statuses.states, (std::vector<int>{0, 1, 0, 1}));
    ASSERT_TRUE(client->timers().fire(2));
    EXPECT_EQ(client->store().waitingLines(3), 2);
    ASSERT_TRUE(pumpUntil([&] { return client->connected(); }));
    tick();
    ASSERT_TRUE(simLogged("E batch 2 unit 3 lines 2"));
    ASSERT_TRUE(pumpUntil([&] { return client->store().waitingLines(3) == 0; }));
    const QByteArray log = home.read(QStringLiteral("EDPMSLOG/ED_240131_01.TXT"));
    EXPECT_EQ(log.count("-1 = recv\r\n"), 1);
    EXPECT_EQ(log.count(QByteArray("Connect Ip=127.0.0.1 Port=") + QByteArray::number(port) + " OK\r\n"), 2);
}

TEST_F(EdpmsExchange, AnAbsentHostCostsOneLinePerAttempt)
{
    {
        // A port nobody listens on.
        startSim();
        sim->stop();
    }
    startClient("ConnectInterval=5000\r\n");
    const QByteArray ng = QByteArray("Connect Ip=127.0.0.1 Port=") + QByteArray::number(port) + " NG\r\n";
    const auto attempts = [&] { return int(home.read(QStringLiteral("EDPMSLOG/ED_240131_01.TXT")).count(ng)); };
    ASSERT_TRUE(pumpUntil([&] { return attempts() >= 1; }));
    // The interval is held to 10000 ms (500 ms here): no second attempt yet.
    QThread::msleep(250);
    EXPECT_EQ(attempts(), 1);
    ASSERT_TRUE(pumpUntil([&] { return attempts() >= 2; }));
    EXPECT_FALSE(client->connected());
    unitWithLines(1, 12);
    tick();
    EXPECT_FALSE(client->awaiting(1));
}

TEST_F(EdpmsExchange, ExitEndsTheWorkerWhileItTriesToConnect)
{
    port = 9;
    home.write(QStringLiteral("PendrixZTX.INI"), "[EDPMS]\r\nSvrIpAddress=10.255.255.1\r\nSvrPortNo=9\r\n");
    CEdpmsTcp::Options options;
    options.settingsPath = home.file(QStringLiteral("PendrixZTX.INI"));
    options.logFolder = home.file(QStringLiteral("EDPMSLOG"));
    options.connectTimeoutMs = 60000;
    auto slow = std::make_unique<CEdpmsTcp>(docs.services(), options);
    slow->timers().setRealTicks(false);
    slow->OnInitDialog();
    QThread::msleep(100);
    QElapsedTimer t;
    t.start();
    slow->OnDestroy();
    EXPECT_LT(t.elapsed(), 2000);
}

TEST_F(EdpmsExchange, TheLogShowsSentAndReceivedTextsWithTheirCR)
{
    startSim();
    startClient("SampleCnt3=2\r\n");
    ASSERT_TRUE(connectClient());
    unitWithLines(3, 2);
    tick();
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3); }));
    const QByteArray log = home.read(QStringLiteral("EDPMSLOG/ED_240131_01.TXT"));
    const QByteArrayView h = client->store().header(3);
    EXPECT_TRUE(log.startsWith(QByteArray("12:00:00 Connect Ip=127.0.0.1 Port=") + QByteArray::number(port)
                               + " OK\r\n"))
        << log.constData();
    EXPECT_TRUE(log.contains("12:00:00 S:" + shown(h) + "\r\n"));
    EXPECT_TRUE(log.contains("12:00:00 S:01:2024013112000110"));
    EXPECT_TRUE(log.contains("12:00:00 S:02:2024013112000210"));
    EXPECT_TRUE(log.contains("12:00:00 R:3ACK[CR]\r\n"));
    EXPECT_EQ(client->logPath(), home.file(QStringLiteral("EDPMSLOG/ED_240131_01.TXT")));
}

TEST_F(EdpmsExchange, WithTheLogOffAtStartNoFileIsMade)
{
    startSim();
    startClient("ELogFlag=0\r\n");
    ASSERT_TRUE(connectClient());
    client->SetELogFlag(1);
    unitWithLines(3, 10);
    tick();
    ASSERT_TRUE(pumpUntil([&] { return !client->awaiting(3); }));
    EXPECT_FALSE(QDir(home.file(QStringLiteral("EDPMSLOG"))).exists());
}

TEST_F(EdpmsExchange, TheCountsAndTheLogSettingsAreWrittenAtExit)
{
    startSim();
    startClient("SampleCnt3=20\r\nELogDirSize=500\r\n");
    ASSERT_EQ(docs.boxes.size(), 1u);
    EXPECT_TRUE(docs.boxes[0].startsWith(QStringLiteral("Size error|The maximum size of the folder")));
    client->SetSampleCnt(3, 7);
    client->SetELogFlag(0);
    client->OnDestroy();
    const QByteArray ini = home.read(QStringLiteral("PendrixZTX.INI"));
    EXPECT_TRUE(ini.contains("SampleCnt3=7\r\n"));
    EXPECT_TRUE(ini.contains("SampleCnt1=10\r\n"));
    EXPECT_TRUE(ini.contains("ELogFlag=0\r\n"));
    EXPECT_TRUE(ini.contains("ELogDirSize=1000\r\n"));
    EXPECT_EQ(ini.count("EdpmsFlag="), 1);
}
