// The sensor unit maintenance window on a scripted command layer: what it
// sends and in which order, the completion poll and its marker, the stops,
// the results, the status readings, the table initialisation, the free
// command and the answer list, and one exchange at a time.
#include "measure/run_control_rig.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "calibration/gui/maintenance_boxes.h"
#include "common/temp_home.h"
#include "protocol/status_replies.h"

#include <QCoreApplication>
#include <QEvent>
#include <set>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>

using namespace ztx;

namespace {

// The document's command layer, scripted: every command in one list, NAKs
// by text, the status replies in turn, and a hook that runs while an
// exchange "waits" (as the link serves events between its tries).
class ScriptedCommands : public SensorCommands
{
public:
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        sent.push_back(text);
        labels.push_back(label);
        duringExchange();
        if (naks.count(text.startsWith("IN1") ? QByteArray("IN1") : text)) {
            failures.push_back(QStringLiteral("Sensor1\nThe communication error occurred by %1").arg(label));
            return 0;
        }
        return 1;
    }
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override
    {
        sent.push_back(text);
        duringExchange();
        if (naks.count(text))
            return 0;
        if (text == "DS") {
            const char status = statuses.empty() ? '0' : statuses.front();
            if (statuses.size() > 1)
                statuses.pop_front();
            reply = buildOffsetStatusReply(1, status, "GC1 FC");
        } else {
            const int block = text.back() - '0';
            std::array<QByteArray, 4> r;
            for (int k = 0; k < 4; ++k)
                r[size_t(k)] = statusReadingText(1000 + 4 * block + k);
            reply = buildStatusBlockReply(1, block, r);
        }
        return reply.size() == length ? length : 0;
    }
    int SendCommandMulti(const QByteArray& text, QByteArray& reply, int capacity) override
    {
        sent.push_back(text);
        multiCapacity = capacity;
        reply = "ok";
        return 1;
    }
    void ReportFailure(const QString& text) override { failures.push_back(text); }
    void ReportSuccess() override { ++successes; }
    void Pause(int ms) override { pauses.push_back(ms); }
    QString LatestCommandLogPath() override { return logPath; }

    void duringExchange()
    {
        if (auto hook = std::exchange(onExchange, nullptr))
            hook();
    }

    std::vector<QByteArray> sent;
    std::vector<QString> labels;
    std::set<QByteArray> naks;
    std::deque<char> statuses;
    std::vector<QString> failures;
    std::vector<int> pauses;
    int successes = 0;
    int multiCapacity = 0;
    QString logPath;
    std::function<void()> onExchange;
};

struct Box
{
    QString kind;
    QString caption;
    QString text;
};

class MaintenanceTest : public ::testing::Test, public RunControlRig
{
protected:
    MaintenanceTest()
    {
        DocumentNeighbours n = doc->neighbours();
        n.commands = &commands;
        doc->setNeighbours(n);
        doc->AttachSensor(1, 0);
        std::snprintf(doc->SensorTypeCopy.name, sizeof(doc->SensorTypeCopy.name), "TDW302");
        doc->SensorType = 3;
        app.recipes[5] = trendRecipe({28});
        doc->recipeNo = 5;
        MaintStopMarker = 0;
    }
    ~MaintenanceTest() override
    {
        for (auto& w : windows)
            delete w.data();
    }

    CDlgSensUnitMaint& open(CPendrixZTXDoc& d)
    {
        auto* w = new CDlgSensUnitMaint(d, nullptr);
        windows.push_back(w);
        w->runBox = [this](QDialog& box) {
            const auto* m = dynamic_cast<MaintBox*>(&box);
            const auto* s = dynamic_cast<CDlgStateConf*>(&box);
            boxes.push_back({QString::fromLatin1(box.metaObject()->className()) + box.objectName(), box.windowTitle(),
                             m ? m->text() : QString()});
            if (s)
                for (int k = 0; k < 16; ++k)
                    readings.push_back(s->valueText(k));
            return answers.empty() ? int(QDialog::Accepted) : answers.front() ? (answers.pop_front(), 1)
                                                                               : (answers.pop_front(), 0);
        };
        w->OnInitDialog();
        return *w;
    }
    CDlgSensUnitMaint& open() { return open(*doc); }
    std::vector<QByteArray> sentSince(size_t from) const { return {commands.sent.begin() + long(from), commands.sent.end()}; }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedCommands commands;
    std::vector<Box> boxes;
    std::vector<QString> readings;
    std::deque<int> answers; // 1 OK, 0 Cancel; OK when empty
    std::vector<QPointer<CDlgSensUnitMaint>> windows;
};

struct Owner : MaintenanceOwner
{
    int closed = 0;
    void MaintenanceWindowClosed() override { ++closed; }
};

TEST_F(MaintenanceTest, OpeningSendsCm0AndEveryCloseSendsCm2Once)
{
    for (const char* how : {"Cancel", "Esc", "close box"}) {
        commands.sent.clear();
        CDlgSensUnitMaint& w = open();
        Owner owner;
        w.owner = &owner;
        QPointer<CDlgSensUnitMaint> alive(&w);
        EXPECT_EQ(w.windowTitle(), "Sensor Unit Maintenance Sensor 1");
        EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM0"}));
        EXPECT_EQ(commands.labels.back(), "Old power supply");
        w.show();
        // Enter does nothing.
        w.accept();
        EXPECT_TRUE(w.isVisible());
        if (std::strcmp(how, "Cancel") == 0)
            w.button(2)->click();
        else if (std::strcmp(how, "Esc") == 0)
            w.reject();
        else
            w.close();
        settle();
        EXPECT_TRUE(alive.isNull()) << how;
        EXPECT_EQ(commands.sent, (std::vector<QByteArray>{"CM0", "CM2"})) << how;
        EXPECT_EQ(commands.labels.back(), "TarnvaRGA Standard");
        EXPECT_EQ(owner.closed, 1) << how;
    }
}

TEST_F(MaintenanceTest, TheSemButtonStaysOffForHeadsWithoutAnSem)
{
    for (const int type : {0, 2, 4, 8, 10, 3}) {
        doc->SensorType = type;
        CDlgSensUnitMaint& w = open();
        const bool want = type == 3;
        EXPECT_EQ(w.button(1030)->isEnabled(), want) << type;
        // An FC adjustment and a table initialisation end with the others back.
        commands.statuses = {'3', '1'};
        w.OnBnClickedAdjustFcOffset();
        w.timers().fire(IDT_FC_OFFSET_POLL);
        w.timers().fire(IDT_FC_OFFSET_POLL);
        EXPECT_TRUE(w.button(1029)->isEnabled());
        EXPECT_EQ(w.button(1030)->isEnabled(), want) << type;
        w.OnBnClickedInitMassTable();
        w.timers().fire(IDT_MASS_TABLE_WAIT);
        EXPECT_TRUE(w.button(1031)->isEnabled());
        EXPECT_EQ(w.button(1030)->isEnabled(), want) << type;
        w.DestroyWindow();
    }
}

TEST_F(MaintenanceTest, TheFcAdjustmentSendsItsSequenceAndEndsOnAOneAfterAThree)
{
    CDlgSensUnitMaint& w = open();
    commands.statuses = {'x', '3', '3', '1'};
    const size_t from = commands.sent.size();
    w.OnBnClickedAdjustFcOffset();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Adjust FC offset Sensor 1");
    EXPECT_EQ(boxes[0].text, "Please confirm pressure of sensor is bellow 1e-3Pa");
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"FM1LM306", "SF", "R1", "SD3", "GC1"}));
    EXPECT_EQ(commands.labels[from], "Type");
    ASSERT_NE(w.m_fcProgress, nullptr);
    EXPECT_EQ(w.m_fcProgress->windowTitle(), "Adjust FC offset Sensor 1");
    EXPECT_EQ(w.m_fcProgress->text(), "Now adjusting FC offset... \nif you want to stop, Click [Cancel] button");
    EXPECT_EQ(w.timers().interval(IDT_FC_OFFSET_POLL), 3000u);
    EXPECT_FALSE(w.button(1029)->isEnabled());
    EXPECT_TRUE(w.button(1737)->isEnabled());
    for (int poll = 1; poll <= 3; ++poll) {
        w.timers().fire(IDT_FC_OFFSET_POLL);
        EXPECT_TRUE(w.timers().isActive(IDT_FC_OFFSET_POLL)) << poll;
    }
    EXPECT_EQ(w.m_lastFcStatus, "3");
    const size_t beforeEnd = commands.sent.size();
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_FALSE(w.timers().isActive(IDT_FC_OFFSET_POLL));
    const std::vector<QByteArray> end = sentSince(beforeEnd);
    ASSERT_GE(end.size(), 3u);
    EXPECT_EQ(end[0], "DS");
    EXPECT_EQ(end[1], "GC0");
    EXPECT_EQ(end[2], "R0");
    EXPECT_GT(end.size(), 3u) << "the recipe goes down again";
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "FC offset Adjustment is finished.");
    EXPECT_EQ(w.m_fcOffsetState, kMaintFinished);
    EXPECT_TRUE(w.button(1029)->isEnabled());
    EXPECT_TRUE(w.m_lastFcStatus.isEmpty());
    settle();
    EXPECT_EQ(w.m_fcProgress, nullptr);
}

TEST_F(MaintenanceTest, AOneBeforeAnyThreeEndsNothing)
{
    CDlgSensUnitMaint& w = open();
    commands.statuses = {'1', '1'};
    w.OnBnClickedAdjustFcOffset();
    w.timers().fire(IDT_FC_OFFSET_POLL);
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_TRUE(w.timers().isActive(IDT_FC_OFFSET_POLL));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(MaintenanceTest, TheSemSideAndItsStop)
{
    CDlgSensUnitMaint& w = open();
    const size_t from = commands.sent.size();
    w.OnBnClickedAdjustSemOffset();
    EXPECT_EQ(boxes[0].caption, "Adjust SEM offset Sensor 1");
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"FM1LM306", "SS", "R1", "S1", "SD3", "GC2"}));
    ASSERT_NE(w.m_semProgress, nullptr);
    const size_t beforeStop = commands.sent.size();
    // The progress box's Cancel.
    w.m_semProgress->reject();
    EXPECT_EQ(sentSince(beforeStop), (std::vector<QByteArray>{"GC0", "R0", "S0"}));
    EXPECT_EQ(w.m_semOffsetState, kMaintStopped);
    EXPECT_EQ(MaintStopMarker, IDT_SEM_OFFSET_POLL);
    EXPECT_EQ(boxes.size(), 1u) << "no result box";
    EXPECT_FALSE(w.timers().isActive(IDT_SEM_OFFSET_POLL));
    EXPECT_TRUE(w.button(1030)->isEnabled());
}

TEST_F(MaintenanceTest, DecliningTheConfirmationSendsNothing)
{
    CDlgSensUnitMaint& w = open();
    const size_t from = commands.sent.size();
    answers = {0};
    w.OnBnClickedAdjustFcOffset();
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(w.m_fcOffsetState, kMaintDeclined);
    EXPECT_TRUE(w.button(1029)->isEnabled());
}

TEST_F(MaintenanceTest, AnUnknownModelSendsTheEmptyCommandAndTheSequenceGoesOn)
{
    std::snprintf(doc->SensorTypeCopy.name, sizeof(doc->SensorTypeCopy.name), "tdw302");
    commands.naks = {""};
    CDlgSensUnitMaint& w = open();
    const size_t from = commands.sent.size();
    w.OnBnClickedAdjustFcOffset();
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"", "SF", "R1", "SD3", "GC1"}));
    ASSERT_EQ(commands.failures.size(), 1u);
    EXPECT_EQ(commands.failures[0], "Sensor1\nThe communication error occurred by Type");
}

TEST_F(MaintenanceTest, HeadMassRangeTableIsExact)
{
    const std::pair<const char*, const char*> cases[] = {
        {"PDW051", "FM1LM52"},           {"PDW052", "FM1LM52"},           {"VEXMIRA view 100", "FM1LM102"},
        {"VEXMIRA view 100S", "FM1LM102"}, {"VEXMIRA view 200", "FM1LM204"}, {"VEXMIRA view 200S", "FM1LM204"},
        {"VEXMIRA ultra 200S", "FM1LM204"}, {"TDW202", "FM1LM204"},        {"VEXMIRA ultra 300S", "FM1LM306"},
        {"TDW302", "FM1LM306"},          {"tdw302", ""},                  {"TDW302 ", ""},
        {"", ""}};
    for (const auto& [label, command] : cases)
        EXPECT_EQ(headMassRangeCommand(label), QByteArray(command)) << label;
}

TEST_F(MaintenanceTest, AFailedStatusReadStopsTheAdjustmentAndSaysSo)
{
    CDlgSensUnitMaint& w = open();
    w.OnBnClickedAdjustFcOffset();
    commands.naks = {"DS"};
    const size_t from = commands.sent.size();
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DS", "GC0", "R0"}));
    EXPECT_EQ(w.m_fcOffsetState, kMaintStopped);
    ASSERT_EQ(commands.failures.size(), 1u);
    EXPECT_EQ(commands.failures[0],
              "Sensor1\n DS The communication error occurred \nby Status check reading value.");
    EXPECT_FALSE(w.timers().isActive(IDT_FC_OFFSET_POLL));
    // The tick ended with the marker cleared; the next good read reports success.
    EXPECT_EQ(MaintStopMarker, 0);
    commands.naks.clear();
    w.OnBnClickedAdjustFcOffset();
    const int before = commands.successes;
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(commands.successes, before + 1);
}

TEST_F(MaintenanceTest, TheStatusCheckReadsFourBlocksWhateverTheOthersGave)
{
    CDlgSensUnitMaint& w = open();
    commands.naks = {"DP122"};
    const size_t from = commands.sent.size();
    w.OnBnClickedStatusCheck();
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DP120", "DP121", "DP122", "DP123"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Status Check Sensor 1");
    ASSERT_EQ(readings.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        if (k >= 8 && k < 12)
            EXPECT_EQ(readings[size_t(k)], "####(####h)") << k;
        else
            EXPECT_EQ(readings[size_t(k)], QString::fromLatin1(statusReadingText(1000 + k))) << k;
    }
    ASSERT_EQ(commands.failures.size(), 1u);
    EXPECT_EQ(commands.failures[0],
              "Sensor1\n DP122 The communication error occurred \nby Status check reading value.");
}

TEST_F(MaintenanceTest, TheTableInitialisationAsksTwiceThenTriesIn1ThreeTimes)
{
    CDlgSensUnitMaint& w = open();
    // Cancel at the second question: nothing goes out.
    answers = {1, 0};
    size_t from = commands.sent.size();
    w.OnBnClickedInitMassTable();
    EXPECT_TRUE(sentSince(from).empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Initialize table of Mass No. Calibration Sensor 1");
    EXPECT_EQ(boxes[0].text, "Initialize Mass No. Calibration.\n Are you sure?");
    EXPECT_EQ(boxes[1].text, "Are you sure?");
    EXPECT_TRUE(w.button(1031)->isEnabled());

    // Unacknowledged: the quiet one, then three, then the failure.
    boxes.clear();
    commands.naks = {"IN1"};
    from = commands.sent.size();
    commands.pauses.clear();
    w.OnBnClickedInitMassTable();
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"IN1a", "IN1", "IN1", "IN1"}));
    EXPECT_EQ(commands.pauses, (std::vector<int>{10, 10, 1000}));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "Table of Mass No.\n Calibration is failed.");
    EXPECT_FALSE(w.timers().isActive(IDT_MASS_TABLE_WAIT));

    // Acknowledged: the wait box for 10 s, then the recipe and the result.
    boxes.clear();
    commands.naks.clear();
    w.OnBnClickedInitMassTable();
    ASSERT_NE(w.m_massTableBox, nullptr);
    EXPECT_TRUE(w.m_massTableBox->isVisible());
    EXPECT_EQ(w.m_massTableBox->text(), "Now Initializing Mass No.\n Calibration...");
    EXPECT_EQ(w.timers().interval(IDT_MASS_TABLE_WAIT), 10000u);
    from = commands.sent.size();
    w.timers().fire(IDT_MASS_TABLE_WAIT);
    EXPECT_FALSE(w.timers().isActive(IDT_MASS_TABLE_WAIT));
    EXPECT_FALSE(sentSince(from).empty()) << "the recipe goes down";
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, "Table of Mass No.\n Calibration is initialized.");
}

TEST_F(MaintenanceTest, TheFreeCommandGoesOutUpperCasedAndTheListShowsTheLogsTail)
{
    TempHome home;
    QByteArray log;
    for (int i = 1; i <= 1500; ++i)
        log += "line " + QByteArray::number(i) + "\r\n";
    home.write("cmd.txt", log);
    commands.logPath = home.file("cmd.txt");
    CDlgSensUnitMaint& w = open();
    w.show();
    w.commandEdit()->setText("ds");
    w.button(1758)->click();
    EXPECT_EQ(commands.sent.back(), "DS");
    EXPECT_EQ(commands.multiCapacity, 4000);
    EXPECT_TRUE(w.commandEdit()->text().isEmpty());
    ASSERT_EQ(w.answerList()->count(), 1000);
    EXPECT_EQ(w.answerList()->item(0)->text(), "line 501");
    EXPECT_EQ(w.answerList()->item(999)->text(), "line 1500");
    EXPECT_EQ(w.answerList()->verticalScrollBar()->value(), w.answerList()->verticalScrollBar()->maximum());
    const QFontMetrics fm(w.answerList()->font());
    EXPECT_EQ(w.answerExtent(), fm.horizontalAdvance("line 1000") + fm.averageCharWidth());

    // An empty edit sends the empty command; a tenth line that is empty ends the list.
    QByteArray short_;
    for (int i = 1; i <= 20; ++i)
        short_ += i == 10 ? QByteArray("\r\n") : "l" + QByteArray::number(i) + "\r\n";
    home.write("cmd.txt", short_);
    w.button(1758)->click();
    EXPECT_EQ(commands.sent.back(), "");
    EXPECT_EQ(w.answerList()->count(), 9);
    // No log at all: an empty list.
    commands.logPath.clear();
    w.button(1758)->click();
    EXPECT_EQ(w.answerList()->count(), 0);
}

TEST_F(MaintenanceTest, UpperCasingLeavesDoubleByteCharactersAlone)
{
    EXPECT_EQ(upperCaseCommand("ds"), "DS");
    EXPECT_EQ(upperCaseCommand("a\x82" "a" "b"), "A\x82" "aB");
    EXPECT_EQ(upperCaseCommand("\xe0" "a"), "\xe0" "a");
    EXPECT_EQ(upperCaseCommand("\xa0" "a"), "\xa0" "A") << "a single-byte katakana is no lead byte";
    EXPECT_EQ(upperCaseCommand(""), "");
}

TEST_F(MaintenanceTest, AStopInOneWindowMakesTheNextTickOfAnotherPassWithoutAPoll)
{
    CPendrixZTXDoc other(app, doc->neighbours());
    other.AttachSensor(2, 0);
    CDlgSensUnitMaint& one = open();
    CDlgSensUnitMaint& two = open(other);
    one.OnBnClickedAdjustFcOffset();
    two.OnBnClickedAdjustFcOffset();
    one.m_fcProgress->reject();
    size_t from = commands.sent.size();
    two.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(MaintStopMarker, 0);
    two.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DS"}));
    two.DestroyWindow();
    settle();
}

TEST_F(MaintenanceTest, ATickOrACloseDuringAnExchangeWaitsForItsReply)
{
    CDlgSensUnitMaint& w = open();
    Owner owner;
    w.owner = &owner;
    QPointer<CDlgSensUnitMaint> alive(&w);
    w.OnBnClickedAdjustFcOffset();
    // A tick while the DS waits sends nothing.
    commands.onExchange = [&] { w.timers().fire(IDT_FC_OFFSET_POLL); };
    size_t from = commands.sent.size();
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DS"}));
    EXPECT_EQ(commands.failures.size(), 0u);
    // A close during the next DS: CM2 once it has returned, nothing else.
    commands.onExchange = [&] { w.button(2)->click(); };
    from = commands.sent.size();
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DS"}));
    QCoreApplication::processEvents();
    settle();
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"DS", "CM2"}));
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(owner.closed, 1);
}

TEST_F(MaintenanceTest, ClosingWhileAnAdjustmentPollsSendsOnlyCm2)
{
    CDlgSensUnitMaint& w = open();
    w.OnBnClickedAdjustFcOffset();
    const size_t from = commands.sent.size();
    w.button(2)->click();
    settle();
    EXPECT_EQ(sentSince(from), (std::vector<QByteArray>{"CM2"}));
}

TEST_F(MaintenanceTest, TheInspectionDrivesBothAdjustmentsWithoutItsBoxes)
{
    CDlgSensUnitMaint& w = open();
    Owner owner;
    w.owner = &owner;
    w.m_inspectionMode = 1;
    w.m_fcOffsetState = kMaintRunning;
    commands.statuses = {'3', '1'};
    w.OnBnClickedAdjustFcOffset();
    EXPECT_TRUE(boxes.empty()) << "no confirmation";
    EXPECT_NE(w.m_fcProgress, nullptr);
    w.timers().fire(IDT_FC_OFFSET_POLL);
    w.timers().fire(IDT_FC_OFFSET_POLL);
    EXPECT_EQ(w.m_fcOffsetState, kMaintFinished);
    EXPECT_TRUE(boxes.empty()) << "no result box";
    w.m_semOffsetState = kMaintRunning;
    commands.statuses = {'3', '1'};
    w.OnBnClickedAdjustSemOffset();
    w.timers().fire(IDT_SEM_OFFSET_POLL);
    w.timers().fire(IDT_SEM_OFFSET_POLL);
    EXPECT_EQ(w.m_semOffsetState, kMaintFinished);
    EXPECT_TRUE(boxes.empty());
    // The silent end sends nothing and leaves the owner alone.
    const size_t from = commands.sent.size();
    w.DestroyWindow();
    settle();
    EXPECT_EQ(sentSince(from).size(), 0u);
    EXPECT_EQ(owner.closed, 0);
}

// ---- the boxes

TEST(MaintenanceBoxes, TheirButtonsAndKeys)
{
    CDlgFsmMaintOc oc;
    EXPECT_EQ(oc.windowTitle(), "Sensor Unit Maintenance");
    oc.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(oc.result(), QDialog::Accepted);
    oc.setResult(-1);
    oc.findChild<QPushButton*>("id_2")->click();
    EXPECT_EQ(oc.result(), QDialog::Rejected);
    oc.setResult(-1);
    oc.show();
    oc.close();
    EXPECT_EQ(oc.result(), QDialog::Rejected) << "the close box is Cancel";

    CDlgFsmMaintO o;
    o.show();
    o.setResult(-1);
    o.reject(); // Esc
    EXPECT_TRUE(o.isVisible());
    o.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(o.result(), QDialog::Accepted);

    CDlgFsmMaint wait;
    wait.SetMessage("c", "t");
    wait.show();
    wait.reject();
    wait.accept();
    wait.close();
    EXPECT_TRUE(wait.isVisible());
    EXPECT_EQ(wait.findChildren<QPushButton*>().size(), 0);

    CDlgStateConf state;
    state.m_sensorNo = 4;
    state.m_values[15] = "v15";
    state.OnInitDialog();
    EXPECT_EQ(state.windowTitle(), "Status Check Sensor 4");
    EXPECT_EQ(state.valueText(15), "v15");
    state.show();
    state.reject();
    EXPECT_FALSE(state.isVisible()) << "Esc closes it";
    state.show();
    state.findChild<QPushButton*>("id_1")->click();
    EXPECT_EQ(state.result(), QDialog::Accepted);
}

TEST_F(MaintenanceTest, TheProgressBoxOkDoesNothingAndItsCloseBoxStops)
{
    CDlgSensUnitMaint& w = open();
    w.OnBnClickedAdjustFcOffset();
    QPointer<CDlgFsmMaintC> box = w.m_fcProgress;
    box->accept();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(w.m_fcOffsetState, 0);
    box->close();
    EXPECT_EQ(w.m_fcOffsetState, kMaintStopped);
    settle();
    EXPECT_TRUE(box.isNull());
}

} // namespace
