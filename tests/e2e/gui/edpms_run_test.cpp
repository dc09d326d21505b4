// A Remote Trend run of sensor 1 against ztx-sensorsim, its results sent by
// the EDPMS client to ztx-edpmssim: a header and five lines per batch, each
// line the values of one record from the second on, every batch acknowledged.
#include "workstation.h"

#include "common/edpms_sim_process.h"
#include "interfaces/edpms_client.h"
#include "interfaces/edpms_texts.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ztx;

TEST(EdpmsRun, ARemoteTrendRunReachesTheHostInAcknowledgedBatches)
{
    QTemporaryDir dir;
    edpms_test::EdpmsSimProcess host({}, dir.filePath(QStringLiteral("host.log")));
    QString error;
    ASSERT_TRUE(host.start(&error)) << error.toStdString();
    const QString ini = dir.filePath(QStringLiteral("PendrixZTX.INI"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[EDPMS]\r\nEdpmsFlag=1\r\nSvrIpAddress=127.0.0.1\r\nSampleCnt1=5\r\nSvrPortNo="
                + QByteArray::number(host.port()) + "\r\n");
    }

    e2e::Workstation* station = nullptr;
    CEdpmsTcp::Services services;
    services.document = [&](int n) { return station && n == e2e::Workstation::kSensor ? station->doc() : nullptr; };
    services.sendMillis = [&](int n) {
        SensorLinkState* s = station ? station->link().state(n) : nullptr;
        return s ? s->edpmsSendMillis.load() : 0;
    };
    services.setClock = [](const EdpmsTimeFields&) { return false; };
    CEdpmsTcp::Options clientOptions;
    clientOptions.settingsPath = ini;
    clientOptions.logFolder = dir.filePath(QStringLiteral("EDPMSLOG"));
    CEdpmsTcp client(services, clientOptions);

    // One channel at the fastest speed: a record every 50 ms.
    RecipeRecord recipe = e2e::recipeFor(MeasureTrend);
    for (int k = 1; k < kRecipeChannels; ++k)
        recipe.channelOn[k] = 0;
    recipe.channelMass[0] = 28;
    recipe.speedIndex = 0;
    recipe.run.trendIntervalAuto = 1;
    e2e::Workstation::Options options;
    options.recipe = recipe;
    options.simulatorScript = {"noise 0", "current 28 1.5e-9"};
    options.edpms = &client;
    e2e::Workstation ws(options);
    station = &ws;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(client.OnInitDialog());
    ws.doc()->RemoteMode = 1;
    client.BuildResultHeader(ws.doc());

    ASSERT_TRUE(ws.runUntil([&] { return host.count("E batch 2 unit 1 lines 5") == 1; }, 20000))
        << host.log().join('\n').toStdString();
    ASSERT_TRUE(ws.pumpUntil([&] { return !client.awaiting(1); }, 5000));
    client.OnDestroy();

    const QList<QByteArray> log = host.log();
    const int header = int(log.indexOf("E header unit 1 count 5"));
    ASSERT_GT(header, 0);
    EXPECT_TRUE(log[header - 1].startsWith("R 1_RESULT:05:")) << log[header - 1].constData();
    CPendrixZTXDoc& doc = *ws.doc();
    const int at = doc.TrendValuePosition(1);
    ASSERT_GE(at, 0);
    int line = 0;
    for (int i = header + 1; i < log.size() && line < 5; ++i) {
        if (!log[i].startsWith("R "))
            continue;
        ++line;
        const QByteArray expected = "CH01_" + FormatSciValue(doc.records[size_t(line)].values[size_t(at)]) + ":CH02_";
        EXPECT_TRUE(log[i].startsWith("R 0" + QByteArray::number(line) + ":")) << log[i].constData();
        EXPECT_TRUE(log[i].contains(expected)) << log[i].constData() << " / " << expected.constData();
    }
    EXPECT_EQ(line, 5);
    int batches = 0;
    for (const QByteArray& l : log)
        batches += l.startsWith("E batch ");
    EXPECT_EQ(host.count("S 1ACK[CR]"), batches);
    EXPECT_EQ(host.count("E bad header"), 0);
    EXPECT_TRUE(ws.boxTexts().isEmpty()) << ws.boxTexts().join(" / ").toStdString();
}
