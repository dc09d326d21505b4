// The worker and link messages as the main frame receives them: posted
// events, handled on the GUI thread, handed to the document and the window's
// run control in their order.
#include "frame_rig.h"

#include "alarms/gui/dlg_alm_disp.h"
#include "alarms/gui/dlg_plc_err.h"

#include "platform/clock.h"
#include "sensorlink/sensor_messages.h"
#include "sensorsim/simulated_sensor.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <thread>

using namespace ztx;

namespace {

class FrameMessages : public ::testing::Test, public FrameRig
{
protected:
    FrameMessages()
    {
        rig.use(trendRecipe({28, 44}));
        rig.doc->Measuring = 1;
        state().requestPending.store(1);
    }

    SensorLinkState& state() { return *link->state(kSensor); }

    // Posted from a thread of its own, as a worker does, then served.
    void post(int message, int wParam, int lParam, QByteArray reply = {})
    {
        std::thread worker(
            [&] { QCoreApplication::postEvent(frame.get(), new SensorMessageEvent(message, wParam, lParam, reply)); });
        worker.join();
        QCoreApplication::sendPostedEvents(frame.get());
    }

    QByteArray dataReply()
    {
        sim::SimulatedSensor sensor(kSensor);
        sensor.execute("F1", 0);
        sensor.execute("ST", 0);
        return sensor.execute("RD", 1000).frame;
    }
};

TEST_F(FrameMessages, AMessageForNoSensorOrForASensorWithoutDocumentOrWindowIsDropped)
{
    const QByteArray reply = dataReply();
    for (const int message :
         {WM_SENSOR_DATA, WM_SENSOR_RUN_STATE, WM_SENSOR_DEGAS_DATA, WM_SENSOR_START_FAILED, WM_SENSOR_GAUGE_DATA}) {
        for (const int n : {0, 33, 5})
            post(message, n, 0);
    }
    // The window closed meanwhile: the document is still there.
    frame->setSensorWindow(kSensor, nullptr);
    post(WM_SENSOR_START_FAILED, kSensor, 0);
    post(WM_SENSOR_DATA, kSensor, 0);
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_TRUE(windowBoxes().empty());
    EXPECT_EQ(rig.doc->CommErrorReported, 0);
    EXPECT_EQ(state().requestPending.load(), 1);
    EXPECT_EQ(rig.doc->RecordCount(), 0u);
}

TEST_F(FrameMessages, DataRepliesGoToTheDocumentOrTheWindowsErrorPathByTheirCheck)
{
    struct Case
    {
        const char* what;
        std::function<QByteArray()> reply;
        std::vector<std::string> boxes;
        quint32 records;
    };
    const std::vector<Case> cases = {
        {"no reply",
         [] { return QByteArray(); },
         {"The communication error occurred.  | Communication error Sensor 3"},
         0},
        {"wrong checksum",
         [this] {
             QByteArray r = dataReply();
             r[r.size() - 3] = r[r.size() - 3] == '0' ? '1' : '0';
             return r;
         },
         {"The communication error occurred. (CheckSum Err) | Communication error Sensor 3"},
         0},
        {"good data", [this] { return dataReply(); }, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.journal.clear();
        rig.doc->CommErrorReported = 0;
        rig.doc->ResetMeasurementData();
        rig.doc->Measuring = 1;
        state().requestPending.store(1);
        const QByteArray reply = c.reply();
        post(WM_SENSOR_DATA, kSensor, int(reply.size()), reply);
        EXPECT_EQ(windowBoxes(), c.boxes);
        EXPECT_EQ(rig.doc->RecordCount(), c.records);
        // Every handled reply lets the next poll ask again.
        EXPECT_EQ(state().requestPending.load(), 0);
    }
}

TEST_F(FrameMessages, ARepeatedFailureReachesTheWindowOnceUntilTheSensorAnswersAgain)
{
    post(WM_SENSOR_DATA, kSensor, 0);
    post(WM_SENSOR_DATA, kSensor, 0);
    EXPECT_EQ(windowBoxes().size(), 1u);
}

TEST_F(FrameMessages, AReplyWithTheSensorsErrorMarkAsksForTheSensorStatus)
{
    sim::SimulatedSensor sensor(kSensor);
    sensor.execute("F1", 0);
    sensor.execute("ST", 0);
    sensor.state().errorBits = 0x10;
    const QByteArray reply = sensor.execute("RD", 1000).frame;
    rig.journal.clear();
    post(WM_SENSOR_DATA, kSensor, int(reply.size()), reply);
    EXPECT_EQ(state().requestPending.load(), 0);
    EXPECT_EQ(rig.doc->RecordCount(), 0u);
    // The status read goes out over the document's command layer.
    EXPECT_NE(std::find_if(rig.journal.begin(), rig.journal.end(),
                           [](const std::string& j) { return j.find("ES") != std::string::npos; }),
              rig.journal.end())
        << ::testing::PrintToString(rig.journal);
}

TEST_F(FrameMessages, AFailedStopShowsTheSpBoxLogsItWhenTheLogIsOnAndStillFinishesTheStop)
{
    for (const bool logOn : {false, true}) {
        SCOPED_TRACE(logOn);
        boxes.clear();
        link->commLog().setEnabled(logOn);
        rig.startRun();
        state().stopCommandFailed.store(1);
        post(WM_SENSOR_RUN_STATE, kSensor, 0);
        EXPECT_EQ(boxTexts(),
                  (std::vector<std::string>{"The communication error occurred in the SP command. Stop measurement. | "
                                            "Communication error"}));
        EXPECT_EQ(boxes.calls()[0].type, MB_OK | MB_ICONERROR | MB_TASKMODAL);
        EXPECT_EQ(state().stopCommandFailed.load(), 0);
        QFile log(link->commLog().path(kSensor, SensorCommLog::Kind::Communication));
        const QByteArray written = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        EXPECT_EQ(written.contains("<CommError> The communication error occurred in the SP command. Stop measurement."),
                  logOn);
        // The stop was finished in the window all the same.
        EXPECT_EQ(rig.doc->Measuring, 0);
    }
}

TEST_F(FrameMessages, AFailedStartIsReportedOnceAndLeavesTheMeasuringState)
{
    rig.rc->OnMesButton();
    post(WM_SENSOR_START_FAILED, kSensor, 0);
    EXPECT_EQ(rig.doc->CommErrorReported, 1);
    EXPECT_EQ(boxTexts(),
              (std::vector<std::string>{"The communication error occurred in the ST command. Stop measurement. | "
                                        "Communication error"}));
    EXPECT_EQ(rig.doc->Measuring, 0);
    // The failure is reported: the missing reply that follows says nothing more.
    post(WM_SENSOR_DATA, kSensor, 0);
    EXPECT_TRUE(windowBoxes().empty());
}

TEST_F(FrameMessages, GaugeRepliesClearTheGaugeFlagAndNotTheRequestFlag)
{
    state().gaugeRequestPending.store(1);
    post(WM_SENSOR_GAUGE_DATA, kSensor, 0);
    EXPECT_EQ(state().gaugeRequestPending.load(), 0);
    EXPECT_EQ(state().requestPending.load(), 1);
    EXPECT_EQ(windowBoxes(), (std::vector<std::string>{"The communication error occurred.  | "
                                                       "Communication error Sensor 3"}));
}

TEST_F(FrameMessages, DegasRepliesClearTheRequestFlagOnFailure)
{
    post(WM_SENSOR_DEGAS_DATA, kSensor, 5, "#03X?");
    EXPECT_EQ(state().requestPending.load(), 0);
    EXPECT_EQ(windowBoxes(), (std::vector<std::string>{"The communication error occurred. (CheckSum Err) | "
                                                       "Communication error Sensor 3"}));
}

TEST_F(FrameMessages, TheEdpmsPaneShowsTheClientsStateAndGoesBlankWithoutEdpms)
{
    const struct
    {
        int state;
        QString text;
    } cases[] = {{1, "EDPMS CONNECTED"}, {0, "EDPMS UNCONNECTED"}, {2, QString(17, ' ')}};
    for (const auto& c : cases) {
        post(WM_EDPMS_STATUS, c.state, 0);
        EXPECT_EQ(frame->statusPaneText(ID_INDICATOR_EDPMS), c.text);
    }
    post(WM_EDPMS_STATUS, 1, 0);
    rig.app.EdpmsFlag = 1;
    frame->OnActivate();
    EXPECT_EQ(frame->statusPaneText(ID_INDICATOR_EDPMS), "EDPMS CONNECTED");
    rig.app.EdpmsFlag = 0;
    frame->OnActivate();
    EXPECT_EQ(frame->statusPaneText(ID_INDICATOR_EDPMS), QString(17, ' '));
}

TEST_F(FrameMessages, ThePlcErrorBoxIsOneWindowWhateverTheNumberOfErrors)
{
    struct Case
    {
        const char* what;
        int plc, ccLink, opc;
        QString text; // empty: no box
    };
    const std::vector<Case> cases = {
        {"PLC link", 1, 0, 0, "Connection with PLC is not established."},
        {"OPC variant", 1, 0, 1, "OPC Error"},
        {"CC-Link", 0, 1, 0, ""},
        {"no link", 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.app.PlcFlag = c.plc;
        rig.app.CCLinkFlg = c.ccLink;
        rig.app.OPC_Server_Flg = c.opc;
        frame->show();
        post(WM_PLC_LINK_ERROR, 0, 0);
        QWidget* first = frame->plcErrorBox();
        post(WM_PLC_LINK_ERROR, 0, 0);
        EXPECT_EQ(frame->plcLinkError, 1);
        if (c.text.isEmpty()) {
            EXPECT_EQ(frame->plcErrorBox(), nullptr);
        } else {
            ASSERT_NE(frame->plcErrorBox(), nullptr);
            EXPECT_EQ(frame->plcErrorBox(), first);
            EXPECT_TRUE(frame->plcErrorBox()->isVisible());
            EXPECT_EQ(frame->findChildren<CDlgPlcErr*>().size(), 1);
            EXPECT_EQ(static_cast<CDlgPlcErr*>(frame->plcErrorBox())->MessageText, c.text);
        }
        post(WM_PLC_LINK_OK, 0, 0);
        EXPECT_EQ(frame->plcLinkError, 0);
        EXPECT_EQ(frame->plcErrorBox(), nullptr);
    }
}

TEST_F(FrameMessages, TwoAlarmDisplayRequestsMakeOneWindow)
{
    frame->show();
    post(WM_SHOW_ALARMDISP, 0, 0);
    post(WM_SHOW_ALARMDISP, 0, 0);
    EXPECT_FALSE(frame->alarmWindows()->AlarmDisplayPending());
    EXPECT_EQ(frame->findChildren<CDlgAlmDisp*>().size(), 1);
    // Closed by its own button: no dangling window is kept.
    static_cast<CDlgAlmDisp*>(frame->alarmDisplay())->OnOK();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frame->alarmDisplay(), nullptr);
    // With the display off a request shows nothing.
    frame->OnAlarmDisplay();
    EXPECT_EQ(frame->alarmDisplayOn(), 0);
    post(WM_SHOW_ALARMDISP, 0, 0);
    EXPECT_EQ(frame->alarmDisplay(), nullptr);
    EXPECT_EQ(host.router.query(ID_ALARM_DISPLAY).check, 0);
    frame->OnAlarmDisplay();
    EXPECT_NE(frame->alarmDisplay(), nullptr);
    EXPECT_EQ(host.router.query(ID_ALARM_DISPLAY).check, 1);
}

} // namespace
