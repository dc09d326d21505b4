// The control panel on a recording link: what its initialisation reads and
// shows for each head, how a typed voltage becomes a slider position, what
// "Set" sends before its check, and how a failed hour-meter read, the host
// link's rule and a window closing during a wait end.
#include "calibration/gui/dlg_con_pane.h"
#include "platform/gui/message_service.h"
#include "protocol/status_replies.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ztx;

namespace {

class FakePanelLink : public ControlPanelLink
{
public:
    bool alive() const override { return alive_; }
    int SendCommandTries(const QByteArray& text, QByteArray& reply) override { return answer(text, reply); }
    int SendCommandMulti(const QByteArray& text, QByteArray& reply) override { return answer(text, reply); }
    int SendCommand(const QByteArray& text, const QString&) override
    {
        sent.push_back(text.toStdString());
        return ack ? ack(text) : 1;
    }
    void SetCommStatus(bool failed) override { statuses.push_back(failed); }
    bool HostReportsSensor() const override { return host; }
    void LogCommError(const QString& text) override { logged.push_back(text.toStdString()); }
    void Pause(int) override {}

    int answer(const QByteArray& text, QByteArray& reply)
    {
        sent.push_back(text.toStdString());
        if (whileWaiting)
            whileWaiting(text);
        const auto it = replies.find(text.toStdString());
        if (it == replies.end())
            return 0;
        reply = it->second;
        return 1;
    }

    bool alive_ = true;
    bool host = false;
    std::vector<std::string> sent;
    std::vector<bool> statuses;
    std::vector<std::string> logged;
    std::map<std::string, QByteArray> replies{{"LF1", buildHourMeterReply(3, 123)},
                                              {"LF2", buildHourMeterReply(3, 45)},
                                              {"LS", buildHourMeterReply(3, 678)},
                                              {"ZR", QByteArray("#03ZR1") + "ABCD\r\n"}};
    std::function<int(const QByteArray&)> ack;
    std::function<void(const QByteArray&)> whileWaiting;
};

class ControlPanelDialogTest : public ::testing::Test
{
protected:
    ControlPanelDialogTest() : boxOverride(boxes)
    {
        CDlgConPane::keyboardModifiers() = [this] { return ctrl ? Qt::ControlModifier : Qt::NoModifier; };
    }
    ~ControlPanelDialogTest() override
    {
        CDlgConPane::keyboardModifiers() = [] { return Qt::KeyboardModifiers(); };
    }

    // A PDW head with two filaments and a SEM, positions 0..100 over 800..2000 V.
    void fill(CDlgConPane& d)
    {
        d.m_nSensor = 3;
        d.m_nPosMin = 0;
        d.m_nPosMax = 100;
        d.m_nVoltMin = 800;
        d.m_nVoltMax = 2000;
        d.m_nVoltStep = 12;
        d.m_nSliderPos = 50;
        d.m_nCollector = 0;
        d.m_nFilament = 0;
        d.m_nEmission = 0;
        d.m_nAmpGain = 0;
        d.m_nHeadFamily = 1;
        d.m_bFcAllowed = 1;
        d.m_nMode = 2;
    }
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text.toStdString() + " | " + c.caption.toStdString());
        return out;
    }

    RecordingMessageService boxes;
    MessageServiceOverride boxOverride;
    FakePanelLink link;
    bool ctrl = false;
};

TEST_F(ControlPanelDialogTest, TheHourMetersOfEachHeadAreReadAndShown)
{
    struct Case
    {
        int filaments;
        bool sem;
        std::vector<std::string> reads;
        const char* semText;
    };
    for (const Case& c : {Case{2, true, {"LF1", "LF2", "LS"}, "SEM  : 678 hour"},
                          Case{1, true, {"LF1", "LS"}, "SEM  : 678 hour"},
                          Case{2, false, {"LF1", "LF2"}, "SEM  : 0 hour"}}) {
        FakePanelLink l;
        CDlgConPane d(l);
        fill(d);
        d.m_filamentCount = c.filaments;
        d.m_hasSem = c.sem;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_EQ(l.sent, c.reads);
        EXPECT_EQ(d.windowTitle(), "Control Panel  Sensor 3");
        EXPECT_EQ(d.hoursLabel(1015)->text(), "FIL1 : 123 hour");
        EXPECT_EQ(d.hoursLabel(1016)->text(), c.semText);
        EXPECT_EQ(d.radio(1008)->isEnabled(), c.filaments == 2);
        EXPECT_EQ(d.radio(1004)->isEnabled(), c.sem);
        EXPECT_EQ(d.slider()->isEnabled(), c.sem);
        EXPECT_EQ(d.semResetButton()->isEnabled(), c.sem);
        EXPECT_FALSE(d.ampGroup()->isVisibleTo(&d));
        EXPECT_EQ(d.kvLabel()->text(), "V ( 1.400kV )");
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ControlPanelDialogTest, AnHourReplyOfAnotherLengthIsACommunicationErrorAndThePanelStaysPartlySetUp)
{
    const QByteArray good = buildHourMeterReply(3, 123);
    for (const QByteArray& reply : {good.left(13), good + "x"}) {
        boxes.clear();
        FakePanelLink l;
        l.replies["LF1"] = reply;
        ctrl = true;
        CDlgConPane d(l);
        fill(d);
        EXPECT_FALSE(d.OnInitDialog());
        EXPECT_EQ(l.sent, std::vector<std::string>{"LF1"});
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{"Sensor3\nThe communication error occurred in the LF1 command. | "
                                           "Communication error"});
        EXPECT_EQ(l.statuses, std::vector<bool>{true});
        EXPECT_EQ(l.logged.size(), 1u);
        EXPECT_FALSE(d.ampGroup()->isVisibleTo(&d)) << "Ctrl held, but the read failed first";
        EXPECT_EQ(d.hoursLabel(1015)->text(), "");
        EXPECT_TRUE(d.filResetButton()->isEnabled());
    }
}

TEST_F(ControlPanelDialogTest, WhileTheHostLinkReportsTheSensorAFailedReadIsOnlyLogged)
{
    link.host = true;
    link.replies.erase("LF2");
    CDlgConPane d(link);
    fill(d);
    EXPECT_FALSE(d.OnInitDialog());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(link.statuses.empty());
    EXPECT_EQ(link.logged, std::vector<std::string>{"Sensor3\nThe communication error occurred in the LF2 command."});
}

TEST_F(ControlPanelDialogTest, CtrlHeldAtTheOpeningShowsTheAmpGain)
{
    ctrl = true;
    CDlgConPane d(link);
    fill(d);
    d.m_nAmpGain = 2;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_TRUE(d.ampGroup()->isVisibleTo(&d));
    EXPECT_TRUE(d.radio(1233)->isVisibleTo(&d));
    EXPECT_TRUE(d.radio(1233)->isChecked());
}

TEST_F(ControlPanelDialogTest, ATypedVoltageSetsTheNearestPositionHalfWayGoingUp)
{
    struct Case
    {
        const char* typed;
        int position;
    };
    // 12 V per position from 800 V: 806 V lies exactly half-way.
    for (const Case c : {Case{"800", 0}, Case{"805", 0}, Case{"806", 1}, Case{"1400", 50}, Case{"2000", 100}}) {
        FakePanelLink l;
        CDlgConPane d(l);
        fill(d);
        d.m_nHeadFamily = 2; // no tuning check
        ASSERT_TRUE(d.OnInitDialog());
        d.voltageEdit()->setText(QString::fromLatin1(c.typed));
        d.OnOK();
        EXPECT_EQ(d.result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(d.m_nSliderPos, c.position) << c.typed;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ControlPanelDialogTest, APdwSetSendsTheTuningCheckBeforeTheVoltageIsRefused)
{
    CDlgConPane d(link);
    fill(d);
    ASSERT_TRUE(d.OnInitDialog());
    link.sent.clear();
    d.voltageEdit()->setText(QStringLiteral("2500"));
    d.OnOK();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"ZR", "ZB1,007,108"}));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"It is outside the range where the SEM voltage can be set. | "
                                                   "Control Panel"});
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.voltageEdit()->text(), "2500");

    // 400 uA, and no ZB when the flag is clear.
    link.sent.clear();
    d.radio(1018)->click();
    d.voltageEdit()->setText(QStringLiteral("1400"));
    d.OnOK();
    EXPECT_EQ(link.sent, (std::vector<std::string>{"ZR", "ZB1,007,104"}));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    link.replies["ZR"] = QByteArray("#03ZR0ABCD\r\n");
    link.sent.clear();
    d.OnOK();
    EXPECT_EQ(link.sent, std::vector<std::string>{"ZR"});
}

TEST_F(ControlPanelDialogTest, AKdwHeadWithoutTheHighCurrentRecipeFallsBackTo50uA)
{
    CDlgConPane d(link);
    fill(d);
    d.m_nHeadFamily = 3;
    d.m_nEmission = 1;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"Emission current is set to 50uA. Press the [Set] button. | "});
    EXPECT_EQ(d.m_nEmission, 0);
    EXPECT_TRUE(d.radio(1017)->isChecked());
    EXPECT_EQ(d.radio(1017)->text(), "50uA");
    EXPECT_FALSE(d.radio(1018)->isEnabled());
    EXPECT_FALSE(d.radio(1019)->isEnabled());
}

TEST_F(ControlPanelDialogTest, ASensorTypeWithoutAVoltageStepDisablesTheSemControls)
{
    for (const auto& [posMax, step] : {std::pair{0, 0}, std::pair{-5, 12}, std::pair{100, 0}, std::pair{100, 501}}) {
        FakePanelLink l;
        CDlgConPane d(l);
        fill(d);
        d.m_nPosMax = posMax;
        d.m_nVoltStep = step;
        ASSERT_TRUE(d.OnInitDialog());
        EXPECT_FALSE(d.slider()->isEnabled());
        EXPECT_FALSE(d.voltageEdit()->isEnabled());
        d.grab();
        d.OnOK();
        EXPECT_EQ(d.result(), QDialog::Accepted) << posMax << " " << step;
    }
    EXPECT_TRUE(boxes.calls().empty());
}

TEST_F(ControlPanelDialogTest, ADataFilePanelOnlyShows)
{
    CDlgConPane d(link);
    fill(d);
    d.m_bFromFile = 1;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_TRUE(link.sent.empty());
    EXPECT_EQ(d.cancelButton()->text(), "Close");
    EXPECT_FALSE(d.setButton()->isEnabled());
    EXPECT_EQ(d.hoursLabel(1015)->text(), "FIL1 : -- hour");
    EXPECT_EQ(d.hoursLabel(1016)->text(), "SEM  : -- hour");
    EXPECT_FALSE(d.filResetButton()->isEnabled());
    EXPECT_FALSE(d.radio(1017)->isEnabled());
    EXPECT_FALSE(d.radio(1019)->isVisibleTo(&d));
}

TEST_F(ControlPanelDialogTest, AResetAsksSendsAndZeroesOnlyWhenAcknowledged)
{
    CDlgConPane d(link);
    fill(d);
    ASSERT_TRUE(d.OnInitDialog());
    link.sent.clear();
    boxes.script({IDNO, IDYES});
    d.OnBnClickedFilReset();
    EXPECT_TRUE(link.sent.empty());
    d.OnBnClickedFilReset();
    EXPECT_EQ(link.sent, std::vector<std::string>{"FR1"});
    EXPECT_EQ(d.hoursLabel(1015)->text(), "FIL1 : 0 hour");
    EXPECT_EQ(boxes.calls()[0].text, "Can FIL1 ON integral time be initialized to 0 (hour)?");
    EXPECT_EQ(boxes.calls()[0].caption, "Confirm resetting of FIL ON integral time");

    link.ack = [](const QByteArray&) { return 0; };
    boxes.script({IDYES});
    d.OnBnClickedSemReset();
    EXPECT_EQ(link.sent.back(), "SR");
    EXPECT_EQ(d.hoursLabel(1016)->text(), "SEM  : 678 hour");
}

TEST_F(ControlPanelDialogTest, ThePanelsButtonsRestWhileAnExchangeWaitsAndAGoneWindowEndsIt)
{
    std::vector<bool> setEnabled;
    CDlgConPane d(link);
    fill(d);
    d.m_bSemHvOn = 1; // SEM Reset stays off
    // A panel on the screen: the operator could click it while it waits.
    d.show();
    link.whileWaiting = [&](const QByteArray&) {
        setEnabled.push_back(d.setButton()->isEnabled());
        setEnabled.push_back(d.radio(1017)->isEnabled());
    };
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_EQ(setEnabled, std::vector<bool>(6, false));
    EXPECT_TRUE(d.setButton()->isEnabled());
    EXPECT_TRUE(d.radio(1017)->isEnabled());
    EXPECT_FALSE(d.exchangeRunning());
    // A button off before the wait stays off after it.
    ASSERT_FALSE(d.semResetButton()->isEnabled());
    setEnabled.clear();
    link.ack = [&](const QByteArray&) {
        setEnabled.push_back(d.filResetButton()->isEnabled());
        setEnabled.push_back(d.check(1010)->isEnabled());
        return 1;
    };
    boxes.script({IDYES});
    d.OnBnClickedFilReset();
    EXPECT_EQ(setEnabled, std::vector<bool>(2, false));
    EXPECT_TRUE(d.filResetButton()->isEnabled());
    EXPECT_FALSE(d.semResetButton()->isEnabled());

    link.whileWaiting = [&](const QByteArray&) { link.alive_ = false; };
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(link.sent.back(), "ZR");
}

} // namespace
