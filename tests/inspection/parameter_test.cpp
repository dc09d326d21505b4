// PARAMETER: the DP list of the sensor's type, each reply's maximum, the
// result lines with OK and NG, the log of every readout since the window
// opened, against the recording host with scripted replies.
#include "recording_host.h"

#include "platform/codepage.h"
#include "protocol/table_replies.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ztx;
using P = InspectProcedure;

namespace {

// A reply whose text is `fields` placed from the command's first field on,
// with the readout's row stepping; nothing else in it.
QByteArray replyWithFields(const QByteArray& command, const std::vector<QByteArray>& fields)
{
    const int p = parameterFirstField(command);
    QByteArray reply(p, '#');
    for (size_t i = 0; i < fields.size(); ++i) {
        const qsizetype at = parameterFieldOffset(p, int(i) + 1);
        if (reply.size() < at)
            reply += QByteArray(at - reply.size(), ' ');
        reply += fields[i];
    }
    return reply;
}

class ParameterReadout : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    RecordingHost host;
    InspectionProcedures procs{host};
    // The reply of each command (none: an acknowledgement without text).
    std::map<QByteArray, QByteArray> replies;

    void SetUp() override
    {
        host.folder = dir.path();
        host.dataFolder = dir.path() + QLatin1Char('/');
        host.sensorNo = 3;
        host.sensorType = 7;
        host.highestMass = 300;
        host.now = 1706683502; // 2024-01-31 06:45:02 UTC
        host.multi = [this](const QByteArray& text, QByteArray& reply) {
            auto it = replies.find(text);
            if (it != replies.end())
                reply = it->second;
            return 1;
        };
        procs[P::Parameter].settings = inspectDefaults(InspectDialogKind::Parameter);
    }

    int tick() { return tickProcedure(host, procs, P::Parameter); }

    // The three ticks of one readout from state 10.
    void run()
    {
        procs[P::Parameter].state = 10;
        ASSERT_EQ(tick(), 100);
        ASSERT_EQ(tick(), 100);
        ASSERT_EQ(procs.state(P::Parameter), 30);
        ASSERT_EQ(tick(), -1);
        ASSERT_EQ(procs.state(P::Parameter), 0);
    }

    QString logName() const
    {
        return QStringLiteral("S3_") + QDateTime::fromSecsSinceEpoch(host.now).toString(QStringLiteral("yyMMdd_HHmmss"))
               + QStringLiteral("_パラメータ.log");
    }
};

TEST_F(ParameterReadout, EachTypeSendsItsListBetweenCm0AndCm2)
{
    struct Case
    {
        int type;
        size_t count;
        std::vector<const char*> sample; // commands at 0, 7, 8, count/2, last
        std::vector<int> firstFields;    // p of the same commands
    };
    const Case cases[] = {
        {7, 128, {"DP501", "DP508", "DP511", "DP601", "DP678"}, {84, 84, 84, 85, 90}},
        {3, 64, {"DP21", "DP28", "DP31", "DP61", "DP98"}, {84, 84, 84, 85, 90}},
    };
    for (const Case& c : cases) {
        RecordingHost h;
        h.folder = dir.path();
        h.dataFolder = dir.path() + QLatin1Char('/');
        h.sensorType = c.type;
        h.filamentOn = 1;
        InspectionProcedures p(h);
        p[P::Parameter].state = 10;
        for (int i = 0; i < 3; ++i)
            tickProcedure(h, p, P::Parameter);
        const std::vector<QByteArray> list = parameterCommands(c.type);
        ASSERT_EQ(list.size(), c.count);
        const size_t at[] = {0, 7, 8, c.count / 2, c.count - 1};
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(list[at[i]], QByteArray(c.sample[i]));
            EXPECT_EQ(parameterFirstField(list[at[i]]), c.firstFields[i]) << c.sample[i];
        }
        for (const QByteArray& command : list)
            EXPECT_GE(parameterFirstField(command), 0) << command.constData();
        QStringList expected{"fil off", "CM0/CM0", "multi DP1", "multi DP2", "multi DP3"};
        for (const QByteArray& command : list)
            expected << QStringLiteral("multi ") + QString::fromLatin1(command);
        expected << "result window"
                 << "CM2/CM2";
        EXPECT_EQ(h.log, expected);
        ASSERT_EQ(h.readoutShown.size(), 1u);
        EXPECT_EQ(h.readoutShown[0].size(), c.count);
        EXPECT_EQ(h.readoutShown[0].front(), QByteArray(c.sample[0]) + " =     0 : OK");
        EXPECT_EQ(h.readoutShown[0].back(), QByteArray(c.sample[4]) + " =     0 : OK");
    }
}

TEST_F(ParameterReadout, TheLinesNameTheCommandsAndJudgeTheMaximum)
{
    std::array<int, kReadoutMaxima> maxima{};
    maxima[0] = 123;
    maxima[1] = 200;
    maxima[2] = 201;
    maxima[8] = -5;
    maxima[127] = 99999;
    const std::vector<QByteArray> lines = parameterResultLines(7, maxima);
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[0], "DP501 =   123 : OK");
    EXPECT_EQ(lines[1], "DP502 =   200 : OK");
    EXPECT_EQ(lines[2], "DP503 =   201 : NG");
    EXPECT_EQ(lines[7], "DP508 =     0 : OK");
    EXPECT_EQ(lines[8], "DP511 =    -5 : OK");
    EXPECT_EQ(lines[63], "DP578 =     0 : OK");
    EXPECT_EQ(lines[64], "DP601 =     0 : OK");
    EXPECT_EQ(lines[127], "DP678 = 99999 : NG");
    const std::vector<QByteArray> shortList = parameterResultLines(3, maxima);
    ASSERT_EQ(shortList.size(), 64u);
    EXPECT_EQ(shortList[0], "DP21 =   123 : OK");
    EXPECT_EQ(shortList[8], "DP31 =    -5 : OK");
    EXPECT_EQ(shortList[63], "DP98 =     0 : OK");
    // Every line fits the window's 20-character lines.
    for (const QByteArray& l : lines)
        EXPECT_LT(l.size(), 20);
}

TEST_F(ParameterReadout, EachReplyGivesItsLargestFieldToItsLine)
{
    host.highestMass = 100;
    // Even counters read 100 fields, odd counters four.
    replies["DP501"] = replyWithFields("DP501", {"  123"});
    std::vector<QByteArray> hundred(100, "    1");
    hundred[99] = "  250";
    replies["DP503"] = replyWithFields("DP503", hundred);
    std::vector<QByteArray> five(5, "    7");
    five[4] = "  900";
    replies["DP502"] = replyWithFields("DP502", five);
    replies["DP504"] = replyWithFields("DP504", {"  200", "abcde", "  -40"});
    replies["DP506"] = replyWithFields("DP506", {"abcde", "  -40", "x1234"});
    // A reply cut after its tenth field adds nothing beyond it.
    std::vector<QByteArray> cut(10, "   10");
    cut[9] = "   11";
    replies["DP505"] = replyWithFields("DP505", cut) + "\r\n" + QByteArray(16, ' ') + "  9";
    replies["DP541"] = replyWithFields("DP541", {"  201"}); // first field at 89
    replies["DP611"] = replyWithFields("DP611", {"  202"}); // at 85
    // A full frame as the sensor sends it.
    std::array<int, kParameterFields> values{};
    values[41] = 77;
    replies["DP641"] = buildParameterReply(3, 90, values);
    run();
    ASSERT_EQ(host.readoutShown.size(), 1u);
    const std::vector<QByteArray>& lines = host.readoutShown[0];
    EXPECT_EQ(lines[0], "DP501 =   123 : OK");
    EXPECT_EQ(lines[1], "DP502 =     7 : OK");
    EXPECT_EQ(lines[2], "DP503 =   250 : NG");
    EXPECT_EQ(lines[3], "DP504 =   200 : OK");
    EXPECT_EQ(lines[4], "DP505 =    11 : OK");
    EXPECT_EQ(lines[5], "DP506 =     0 : OK");
    EXPECT_EQ(lines[32], "DP541 =   201 : NG");
    EXPECT_EQ(lines[72], "DP611 =   202 : NG");
    EXPECT_EQ(lines[64 + 32], "DP641 =    77 : OK");
    EXPECT_EQ(procs.m_readoutMaxima[0], 123);
}

TEST_F(ParameterReadout, TheLogHoldsEveryReadoutSinceTheWindowOpened)
{
    host.sensorType = 3;
    replies["DP21"] = "first";
    run();
    const QString path = dir.filePath(logName());
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray once = first.readAll();
    first.close();
    EXPECT_TRUE(once.startsWith("DP21\r\n\r\nfirstDP22\r\n\r\nDP23\r\n\r\n")) << once.left(40).constData();
    EXPECT_FALSE(once.contains("DP01"));
    EXPECT_FALSE(once.contains("DP1\r"));

    // A second readout: the window shows only the new values, its log both.
    replies["DP21"] = replyWithFields("DP21", {"  300"});
    host.now += 61;
    run();
    ASSERT_EQ(host.readoutShown.size(), 2u);
    EXPECT_EQ(host.readoutShown[0][0], "DP21 =     0 : OK");
    EXPECT_EQ(host.readoutShown[1][0], "DP21 =   300 : NG");
    QFile second(dir.filePath(logName()));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    const QByteArray both = second.readAll();
    EXPECT_TRUE(both.startsWith(once));
    EXPECT_EQ(both.count("DP98\r\n\r\n"), 2);
    EXPECT_FALSE(both.contains("\n\n"));
}

TEST_F(ParameterReadout, TheTextNeverChoosesAFolder)
{
    struct Case
    {
        const char* text;
        const char* part;
    };
    const Case cases[] = {
        {"_a/b", "_a_b"},
        {"..\\..\\x", ".._.._x"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"tab\there\n", "tab_here_"},
        {"_パラメータ", "_パラメータ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileNamePartText(QString::fromUtf8(c.text)), QString::fromUtf8(c.part)) << c.text;

    procs[P::Parameter].settings.text[0] = toCp932(QStringLiteral("_a/b"));
    run();
    const QString name = QStringLiteral("S3_") + QDateTime::fromSecsSinceEpoch(host.now).toString("yyMMdd_HHmmss")
                         + QStringLiteral("_a_b.log");
    EXPECT_TRUE(QFile::exists(dir.filePath(name)));
    EXPECT_TRUE(host.boxes.isEmpty());
}

TEST_F(ParameterReadout, AMissingDataFolderShowsItsBoxAndTheProcedureEnds)
{
    host.dataFolder = dir.path() + QStringLiteral("/gone/");
    run();
    ASSERT_EQ(host.boxes.size(), 1);
    EXPECT_EQ(host.boxes[0], host.dataFolder + logName() + QStringLiteral("\n保存できませんでした。"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/gone")));
}

TEST_F(ParameterReadout, AFailedExchangeIsLoggedAndParsedAsItsBufferStands)
{
    host.sensorType = 3;
    host.multi = [](const QByteArray& text, QByteArray& reply) {
        if (text == "DP22") {
            reply = replyWithFields("DP22", {"   42"});
            return 0;
        }
        return 1;
    };
    host.commandResults = {0}; // "CM0" refused: the readout goes on
    run();
    EXPECT_EQ(host.readoutShown.at(0)[1], "DP22 =    42 : OK");
    EXPECT_EQ(host.log.last(), "CM2/CM2");
}

TEST_F(ParameterReadout, AWindowGoneDuringAnExchangeStopsTheReadoutAtOnce)
{
    host.sensorType = 3;
    auto procsOnHeap = std::make_unique<InspectionProcedures>(host);
    (*procsOnHeap)[P::Parameter].state = 20;
    host.multi = [&](const QByteArray& text, QByteArray&) {
        if (text == "DP25")
            procsOnHeap.reset();
        return 1;
    };
    procsOnHeap->OnTimer(114);
    EXPECT_EQ(host.log.last(), "multi DP25");
    EXPECT_TRUE(host.readoutShown.empty());
    EXPECT_EQ(host.armed.count(114), 0u);
}

TEST_F(ParameterReadout, TheHandlerStartsOnOkOnly)
{
    // Cancel first: it writes nothing, so OK then opens on the default too.
    for (int result : {2, 1}) {
        RecordingHost h;
        h.folder = dir.path();
        h.dialog = [&](InspectDialogKind kind, InspectDialogValues& v) {
            EXPECT_EQ(kind, InspectDialogKind::Parameter);
            EXPECT_EQ(fromCp932(v.text[0]), QStringLiteral("_パラメータ"));
            v.text[0] = "_x";
            return result;
        };
        InspectionProcedures p(h);
        p.OnCommand(ID_INSPECT_PARAMETER);
        EXPECT_EQ(p.state(P::Parameter), result == 1 ? 10 : 0);
        EXPECT_EQ(h.armed.count(114), result == 1 ? 1u : 0u);
        const InspectDialogValues stored = readInspectSection(InspectDialogKind::Parameter, p.SettingsFile());
        EXPECT_EQ(stored.text[0], result == 1 ? QByteArray("_x") : toCp932(QStringLiteral("_パラメータ")));
    }
}

} // namespace
