// A Trend run of sensor 1 against the simulator with the real host link on a
// pseudo-terminal: the host reads what the document measured, the end of the
// run and a communication error, as a host computer would.
#include "workstation.h"

#include "common/pty_pair.h"
#include "interfaces/gui/serial_host_port.h"
#include "interfaces/host_checksum.h"
#include "platform/number_text.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

// The reply to "DA01E6", asked every 200 ms while the workstation runs.
QByteArray ask(e2e::Workstation& ws, const PtyPair& host)
{
    ws.pumpFor(200);
    host.send("DA01E6\r\n");
    return host.receiveLine(2000);
}

} // namespace

TEST(HostLinkRun, AHostReadsTheNewestRecordTheEndOfTheRunAndACommunicationError)
{
    PtyPair host;
    ASSERT_TRUE(host.ok());
    qputenv("ZTX_COM2", host.device().toLocal8Bit());
    QTemporaryDir logs;
    CRemoteCom link(&SerialHostPort::create, &deliverHostNotice, logs.filePath(QStringLiteral("HOSTCOMMLOG")));

    e2e::Workstation::Options options;
    options.recipe = e2e::recipeFor(MeasureTrend);
    options.simulatorScript = {"noise 0", "current 4 2.5e-10", "current 28 1.5e-9", "current 44 3.2e-11"};
    options.host = &link;
    e2e::Workstation ws(options);
    QString error;
    ASSERT_TRUE(ws.start(&error)) << error.toStdString();
    ASSERT_TRUE(link.isOpen());
    EXPECT_EQ(ws.app().HostPortOpen, 1);
    EXPECT_EQ(ask(ws, host), "da1NONE2\r\n");

    ASSERT_TRUE(ws.startRun());
    ASSERT_TRUE(ws.pumpUntil([&] { return ws.doc()->RecordCount() >= 1; }, 5000));
    // The document does not move while the host asks: the reply shows its newest record.
    const QByteArray reply = ask(ws, host);
    CPendrixZTXDoc& doc = *ws.doc();
    const CZTXData& newest = doc.records[doc.RecordCount() - 1];
    QByteArray items;
    int value = 0;
    for (int k = 0; k < 12; ++k) {
        if (doc.Recipe.channelOn[k]) {
            items += formatTextC(",%03d,%5.2E,0000", int(doc.Recipe.channelMass[k]), double(newest.values[size_t(value++)]));
        } else {
            items += ",000,0.00E-00,0000";
        }
    }
    ASSERT_GE(reply.size(), 6);
    const QByteArray text = reply.left(reply.size() - 4);
    EXPECT_TRUE(text.startsWith("da1")) << reply.toStdString();
    EXPECT_EQ(text.mid(4), items) << reply.toStdString();
    EXPECT_EQ(reply.mid(reply.size() - 4, 2), FormatChecksum(text));
    EXPECT_EQ(value, 3);

    ASSERT_TRUE(ws.stopRun());
    EXPECT_EQ(ask(ws, host), "da1NONE2\r\n");

    ASSERT_TRUE(ws.startRun());
    ASSERT_TRUE(ws.pumpUntil([&] { return ws.doc()->RecordCount() >= 2; }, 5000));
    ws.simulator().stop();
    ASSERT_TRUE(ws.pumpUntil([&] { return !ws.doc()->Measuring; }, 10000));
    EXPECT_EQ(ask(ws, host), "da1ERRE0\r\n");
    link.ClosePort();
    qunsetenv("ZTX_COM2");
}
