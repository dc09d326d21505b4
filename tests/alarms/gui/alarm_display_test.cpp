#include "alarms/alarm_log_rig.h"
#include "window_pictures.h"

#include "alarms/alarm_lines.h"
#include "alarms/alarm_sensor_windows.h"
#include "alarms/gui/alarm_windows.h"
#include "alarms/gui/dlg_alm_disp.h"
#include "frames/gui/main_frame.h"
#include "platform/gui/command_table.h"
#include "platform/gui/message_service.h"
#include "platform/write_failures.h"
#include "sensorlink/sensor_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

using ztx::CTime;

namespace {

// Sensor windows whose Local command reaches Local mode after `localTicks`
// ticks of the step (or never), and whose Remote command returns at once.
class FakeSensorWindows : public ztx::AlarmSensorWindows
{
public:
    std::array<CPendrixZTXDoc*, 33> docs{};
    std::vector<std::string> calls;
    bool neverLocal = false;
    // Runs inside the Local command, as its question box would.
    std::function<void(int sensor)> insideLocal;
    const ztx::ManualClock* clock = nullptr;
    std::vector<quint32> callTicks;

    CPendrixZTXDoc* SensorDocument(int n) override { return docs[size_t(n)]; }
    void DestroySensorErrorReport(int n) override { note("destroy " + std::to_string(n)); }
    void OnLocalMode(int n) override
    {
        note("local " + std::to_string(n));
        if (insideLocal)
            insideLocal(n);
        if (!neverLocal && docs[size_t(n)])
            docs[size_t(n)]->RemoteMode = 0;
    }
    void OnRemoteMode(int n) override
    {
        note("remote " + std::to_string(n));
        if (docs[size_t(n)])
            docs[size_t(n)]->RemoteMode = 1;
    }

private:
    void note(std::string s)
    {
        calls.push_back(std::move(s));
        callTicks.push_back(clock ? clock->tickCount() : 0);
    }
};

class AlarmDisplayTest : public ::testing::Test, public AlarmLogRig
{
protected:
    AlarmDisplayTest() : messages(recordedBoxes)
    {
        mainWindow.setGeometry(40, 30, 1400, 900);
        mainWindow.show();
        sensors.clock = &clock;
    }

    // The alarm log with the main window's alarm object as its sink.
    void withLog()
    {
        log = makeLog();
        windows.attachLog(log.get());
    }

    CDlgAlmDisp* openWindow(const QString& folder)
    {
        CDlgAlmDisp::Context context;
        context.app = &app;
        context.sensors = &sensors;
        context.alarmLogFolder = folder;
        owned = std::make_unique<CDlgAlmDisp>(&mainWindow, context);
        owned->show();
        return owned.get();
    }

    static QStringList texts(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }
    // The first and last rows in view, as the viewport shows them.
    static std::pair<int, int> visibleRows(QListWidget& list)
    {
        const QRect area = list.viewport()->rect();
        return {list.indexAt(QPoint(2, 1)).row(), list.indexAt(QPoint(2, area.height() - 2)).row()};
    }

    // Ticks of 500 ms on the step's timer, from the event loop, until stopped.
    void tickEvery5ms(CDlgAlmDisp& window)
    {
        window.timers().setRealTicks(false);
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, &window, [this, &window] {
            clock.advance(500);
            window.timers().fire(CDlgAlmDisp::kStepTimerId);
        });
        ticker.start();
    }

    CPendrixZTXDoc& sensorDocument(int n, bool remote, bool reportOpen)
    {
        auto& doc = documents[size_t(n)];
        doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(n, 0);
        doc->RemoteMode = remote;
        doc->ErrorReportOpen = reportOpen;
        app.SensorConnected[size_t(n)] = 1;
        app.SensorDocument[size_t(n)] = doc.get();
        sensors.docs[size_t(n)] = doc.get();
        return *doc;
    }

    void writeToday(int number, const QByteArray& bytes)
    {
        QDir().mkpath(home.file("AlarmLog"));
        home.write(QStringLiteral("AlarmLog/A_250314_%1.TXT").arg(number, 2, 10, QLatin1Char('0')), bytes);
    }

    QString folder() const { return home.file("AlarmLog") + "/"; }

    QMainWindow mainWindow;
    FakeSensorWindows sensors;
    // The log outlives the alarm object that is its sink.
    std::unique_ptr<CLog> log;
    ztx::AlarmWindows windows{&mainWindow, app, &sensors};
    std::unique_ptr<CDlgAlmDisp> owned;
    std::array<std::unique_ptr<CPendrixZTXDoc>, 33> documents;
    ztx::RecordingMessageService recordedBoxes;
    ztx::MessageServiceOverride messages;
    QTimer ticker;
};

QByteArray lineOf(int i)
{
    return QByteArray("line ") + QByteArray::number(i);
}

} // namespace

TEST_F(AlarmDisplayTest, TheTemplateOfTheWindow)
{
    writeToday(1, QByteArray(ztx::kAlarmLogHeader) + "\r\n"
                      + "14:03:27  S3  CH-A            1.23e-004(Pa)    CH5   28(N2)     4.56e-006(Pa)    Error Upper\r\n"
                      + "14:03:28  S3  CH-A            " + QByteArray(51, ' ') + "RF Error\r\n");
    CDlgAlmDisp* window = openWindow(folder());
    saveWindowPicture(*window, QStringLiteral("alarms_alarm_display"));
    EXPECT_EQ(window->windowTitle(), "Alarm Display");
    const auto* list = window->findChild<QListWidget*>("id_1608");
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_EQ(list->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_EQ(window->findChild<QPushButton*>("id_1029")->text(), "Reset Error");
    EXPECT_EQ(window->findChild<QPushButton*>("id_1")->text(), "OK");
    bool header = false;
    for (QLabel* label : window->findChildren<QLabel*>())
        header = header
                 || label->text()
                        == "Time      Sensor              T.P.             CH    m/z        P.P.             Status";
    EXPECT_TRUE(header);
    // Exactly eleven rows in view.
    auto* view = window->AlarmListBox();
    EXPECT_EQ(view->viewport()->height(), ztx::AlarmListView::kVisibleRows * view->rowHeight());
}

TEST_F(AlarmDisplayTest, TheLoadReadsTodaysFilesUpToTheFirstGap)
{
    writeToday(1, "header\r\nL1\r\nL2\r\n\r\nL4\r\n");
    writeToday(3, "header\r\nL5\r\n");
    // Another day and a name of another log are not today's files.
    home.write("AlarmLog/A_250313_02.TXT", "header\r\nold\r\n");
    CDlgAlmDisp* window = openWindow(folder());
    EXPECT_EQ(texts(*window->AlarmListBox()), (QStringList{"L1", "L2"}));

    // Lower-case names are found too; a line without its CR LF at the end
    // and code page 932 bytes are read.
    QFile::remove(home.file("AlarmLog/A_250314_01.TXT"));
    home.write("AlarmLog/a_250314_01.txt", "header\r\nfirst\r\n\x83\x65\x83\x58\x83\x67\r\nlast");
    home.write("AlarmLog/A_250314_02.TXT", "header only");
    window->OnReloadAlarmFiles();
    EXPECT_EQ(texts(*window->AlarmListBox()), (QStringList{"first", QString::fromUtf8("テスト"), "last", "L5"}));

    // The reload message of the window does the same.
    writeToday(3, "header\r\nL6\r\n");
    QCoreApplication::postEvent(window, new QEvent(ztx::messageEventType(WM_ALARMDISP_RELOAD)));
    QCoreApplication::sendPostedEvents(window);
    EXPECT_EQ(texts(*window->AlarmListBox()).last(), "L6");
}

TEST_F(AlarmDisplayTest, TheLoadKeepsTheLastThousandLinesAndShowsTheEnd)
{
    QByteArray bytes = "header\r\n";
    for (int i = 1; i <= 1500; ++i)
        bytes += lineOf(i) + "\r\n";
    writeToday(1, bytes);
    CDlgAlmDisp* window = openWindow(folder());
    ztx::AlarmListView& list = *window->AlarmListBox();
    ASSERT_EQ(list.count(), 1000);
    EXPECT_EQ(list.item(0)->text(), "line 501");
    EXPECT_EQ(visibleRows(list), std::make_pair(989, 999));
}

TEST_F(AlarmDisplayTest, AddLineCapsTheListAndFollowsOnlyFromTheEnd)
{
    CDlgAlmDisp* window = openWindow(QString());
    ztx::AlarmListView& list = *window->AlarmListBox();
    EXPECT_EQ(list.count(), 0);
    for (int i = 0; i < 1000; ++i)
        window->AddLine(lineOf(i));
    // At the end: each new line scrolls into view.
    EXPECT_EQ(visibleRows(list), std::make_pair(989, 999));
    window->AddLine(lineOf(1000));
    EXPECT_EQ(list.count(), 1001);
    EXPECT_EQ(list.item(0)->text(), "line 0");
    EXPECT_EQ(visibleRows(list), std::make_pair(990, 1000));
    window->AddLine(lineOf(1001));
    EXPECT_EQ(list.count(), 1001);
    EXPECT_EQ(list.item(0)->text(), "line 1");
    EXPECT_EQ(list.item(1000)->text(), "line 1001");
    EXPECT_EQ(visibleRows(list), std::make_pair(990, 1000));

    // Scrolled up: the same lines stay in view, while line 0 goes as well.
    list.setTopIndex(500);
    const QString shown = list.item(500)->text();
    window->AddLine(lineOf(1002));
    EXPECT_EQ(list.item(visibleRows(list).first)->text(), shown);
    EXPECT_EQ(list.count(), 1001);

    // A short list: no scrolling until the view is full.
    CDlgAlmDisp* other = openWindow(QString());
    for (int i = 0; i < 12; ++i)
        other->AddLine(lineOf(i));
    EXPECT_EQ(visibleRows(*other->AlarmListBox()), std::make_pair(1, 11));
}

TEST_F(AlarmDisplayTest, ARaisedLineOpensTheWindowWhichReadsItFromTheFile)
{
    withLog();
    trendDocument({5}, true, false, false, {4.56e-6f, 1.23e-4f});
    log->WritePressureAlarm(doc.get(), 5, 3, 0, 0.0f, 0);
    EXPECT_FALSE(windows.AlarmDisplayWindow);
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    ASSERT_TRUE(windows.AlarmDisplayWindow);
    CDlgAlmDisp* window = windows.AlarmDisplayWindow;
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(texts(*window->AlarmListBox()),
              (QStringList{"14:03:27  S3  CH-A            1.23e-004(Pa)    CH5   28(N2)     4.56e-006(Pa)    Error Upper OK",
                           "14:03:27  S3  CH-A            1.23e-004(Pa)    CH5   28(N2)     4.56e-006(Pa)    Error Upper"}));
    // Right edge on the main window's.
    EXPECT_EQ(window->frameGeometry().left() + window->frameGeometry().width(),
              mainWindow.frameGeometry().left() + mainWindow.frameGeometry().width());
    // Later lines go straight in.
    log->WritePressureAlarm(doc.get(), 5, 3, 0, 0.0f, 0);
    EXPECT_EQ(window->AlarmListBox()->count(), 3);
    EXPECT_EQ(windows.AlarmDisplayWindow, window);
}

TEST_F(AlarmDisplayTest, ADeviceAlarmTheFolderCannotTakeStillReachesTheListAndIsReportedOnce)
{
    // A plain file where the folder should be: no line can be written.
    home.write("AlarmLog", "not a folder");
    QStringList reported;
    ztx::forgetWriteFailures();
    ztx::setWriteFailureSink([&reported](const QString& text) { reported << text; });
    withLog();
    for (const bool gui : {true, false}) {
        // From the GUI thread (the status check) and from a worker.
        const int code = gui ? 4 : 2;
        if (gui)
            log->WriteSensorAlarm(3, code, 1, 0);
        else
            std::thread([this, code] { log->WriteSensorAlarm(3, code, 1, 0); }).join();
        QCoreApplication::sendPostedEvents(&windows);
        ASSERT_TRUE(windows.AlarmDisplayWindow) << gui;
        const QStringList shown = texts(*windows.AlarmDisplayWindow->AlarmListBox());
        ASSERT_EQ(shown.size(), 1) << gui;
        EXPECT_EQ(shown[0].mid(81), gui ? "T.P. Interlock" : "RF Error");
        windows.AlarmDisplayWindow->OnOK();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(windows.AlarmDisplayWindow);
    }
    // The end of the alarm, in an open list, goes in once.
    windows.OnShowAlarmDisp();
    log->WriteSensorAlarm(3, 4, 0, 0);
    QCoreApplication::sendPostedEvents(&windows);
    EXPECT_EQ(texts(*windows.AlarmDisplayWindow->AlarmListBox()), QStringList{"14:03:27  S3  CH-A" + QString(63, ' ') + "T.P. Interlock OK"});
    ztx::setWriteFailureSink({});
    ASSERT_EQ(reported.size(), 1) << reported.join("\n").toStdString();
    EXPECT_TRUE(reported[0].contains("AlarmLog")) << reported[0].toStdString();
}

TEST_F(AlarmDisplayTest, Command32882SwitchesTheDisplayOffAndOn)
{
    withLog();
    trendDocument({5}, true, false, false, {4.56e-6f, 1.23e-4f});
    ztx::CCmdUI on(ztx::ID_ALARM_DISPLAY);
    windows.OnUpdateAlarmDisplay(on);
    EXPECT_EQ(on.check(), 1);
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    QPointer<CDlgAlmDisp> first = windows.AlarmDisplayWindow;
    ASSERT_TRUE(first);

    windows.OnAlarmDisplay();
    EXPECT_FALSE(windows.AlarmDisplayWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ztx::CCmdUI off(ztx::ID_ALARM_DISPLAY);
    windows.OnUpdateAlarmDisplay(off);
    EXPECT_EQ(off.check(), 0);
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    log->WriteSensorAlarm(3, 0, 1, 0);
    QCoreApplication::sendPostedEvents(&windows);
    EXPECT_FALSE(windows.AlarmDisplayWindow);
    EXPECT_FALSE(windows.AlarmDisplayPending());

    // On again: a fresh window at once, with today's lines.
    windows.OnAlarmDisplay();
    ASSERT_TRUE(windows.AlarmDisplayWindow);
    EXPECT_EQ(windows.AlarmDisplayWindow->AlarmListBox()->count(), 3);
}

TEST_F(AlarmDisplayTest, TwoShowRequestsBuildOneWindow)
{
    withLog();
    QCoreApplication::postEvent(&windows, new QEvent(ztx::messageEventType(WM_SHOW_ALARMDISP)));
    QCoreApplication::postEvent(&windows, new QEvent(ztx::messageEventType(WM_SHOW_ALARMDISP)));
    QCoreApplication::sendPostedEvents(&windows);
    EXPECT_TRUE(windows.AlarmDisplayWindow);
    EXPECT_EQ(mainWindow.findChildren<CDlgAlmDisp*>().size(), 1);
    // A flush with nothing queued changes nothing.
    QCoreApplication::postEvent(&windows, new QEvent(ztx::messageEventType(WM_ALARMDISP_FLUSH)));
    QCoreApplication::sendPostedEvents(&windows);
    EXPECT_EQ(windows.AlarmDisplayWindow->AlarmListBox()->count(), 0);
}

TEST_F(AlarmDisplayTest, WorkerLinesArriveInOrderThroughTheQueue)
{
    withLog();
    windows.OnShowAlarmDisp();
    ASSERT_TRUE(windows.AlarmDisplayWindow);
    constexpr int kThreads = 3, kCalls = 100;
    // Each worker writes its sensor's codes in a cycle that is never latched
    // away: Communication Error, Calib Error, Mass Calib Error.
    static constexpr std::array<int, 3> kCycle = {0, 10, 11};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([this, t] {
            for (int i = 0; i < kCalls; ++i)
                log->WriteSensorAlarm(1 + t, kCycle[size_t(i) % 3], 1, 0);
        });
    for (std::thread& w : workers)
        w.join();
    // Nothing reaches the list before the flushes run on this thread.
    EXPECT_EQ(windows.AlarmDisplayWindow->AlarmListBox()->count(), 0);
    QCoreApplication::sendPostedEvents(&windows);
    const QStringList shown = texts(*windows.AlarmDisplayWindow->AlarmListBox());
    ASSERT_EQ(shown.size(), kThreads * kCalls);
    const QStringList cycle = {"Communication Error", "Calib Error", "Mass Calib Error"};
    std::array<int, 4> perSensor{};
    for (const QString& line : shown) {
        const int sensor = line.mid(11, 2).trimmed().toInt();
        ASSERT_GE(sensor, 1);
        ASSERT_LE(sensor, kThreads);
        EXPECT_EQ(line.mid(81), cycle[perSensor[size_t(sensor)] % 3]) << sensor;
        ++perSensor[size_t(sensor)];
    }
    EXPECT_EQ(perSensor[1], kCalls);
    EXPECT_EQ(perSensor[2], kCalls);
    EXPECT_EQ(perSensor[3], kCalls);
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 1 + kThreads * kCalls);
}

TEST_F(AlarmDisplayTest, AWorkerWaitsForTheOutstandingShowRequestOnlySoLong)
{
    withLog();
    windows.setPendingWait(std::chrono::milliseconds(200));
    // A raised device line with no window asks for one.
    std::thread([this] { log->WriteSensorAlarm(1, 0, 1, 0); }).join();
    EXPECT_TRUE(windows.AlarmDisplayPending());
    EXPECT_FALSE(windows.AlarmDisplayWindow);

    // Nobody handles it: the next worker goes on after the wait.
    QElapsedTimer waited;
    waited.start();
    std::thread([this] { log->WriteSensorAlarm(2, 0, 1, 0); }).join();
    EXPECT_GE(waited.elapsed(), 150);
    EXPECT_EQ(lines("A_250314_01.TXT").size(), 3);

    // Handled meanwhile: a waiting worker goes on as soon as the window exists.
    windows.setPendingWait(std::chrono::milliseconds(20000));
    std::atomic<bool> done{false};
    std::thread worker([this, &done] {
        log->WriteSensorAlarm(3, 0, 1, 0);
        done = true;
    });
    QElapsedTimer handled;
    handled.start();
    while (!done && handled.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_LT(handled.elapsed(), 5000);
    EXPECT_TRUE(windows.AlarmDisplayWindow);
    EXPECT_FALSE(windows.AlarmDisplayPending());

    // On the GUI thread an outstanding request is handled, not waited for.
    windows.OnAlarmDisplay();
    windows.OnAlarmDisplay();
    windows.AlarmDisplayWindow->OnOK();
    std::thread([this] { log->WriteSensorAlarm(4, 0, 1, 0); }).join();
    ASSERT_TRUE(windows.AlarmDisplayPending());
    log->WriteSensorAlarm(5, 0, 1, 0);
    EXPECT_FALSE(windows.AlarmDisplayPending());
    EXPECT_TRUE(windows.AlarmDisplayWindow);
}

TEST_F(AlarmDisplayTest, OkFreesTheWindowAndEscOnlyHidesIt)
{
    withLog();
    trendDocument({5}, true, false, false, {4.56e-6f, 1.23e-4f});
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    QPointer<CDlgAlmDisp> first = windows.AlarmDisplayWindow;
    ASSERT_TRUE(first);
    first->findChild<QPushButton*>("id_1")->click();
    EXPECT_FALSE(windows.AlarmDisplayWindow);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    QPointer<CDlgAlmDisp> second = windows.AlarmDisplayWindow;
    ASSERT_TRUE(second);
    EXPECT_EQ(second->AlarmListBox()->count(), 2);

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(second, &esc);
    EXPECT_FALSE(second->isVisible());
    log->WritePressureAlarm(doc.get(), 5, 3, 1, 0.0f, 0);
    log->WriteSensorAlarm(3, 0, 1, 0);
    QCoreApplication::sendPostedEvents(&windows);
    EXPECT_EQ(windows.AlarmDisplayWindow, second);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(second->AlarmListBox()->count(), 4);
    EXPECT_EQ(mainWindow.findChildren<CDlgAlmDisp*>().size(), 1);
}

TEST_F(AlarmDisplayTest, ResetErrorStepsEachSensorLocalAndBackToRemote)
{
    sensorDocument(1, true, true);
    sensorDocument(2, true, true);
    sensorDocument(4, true, false); // no open report: left alone
    CDlgAlmDisp* window = openWindow(QString());
    QPushButton* button = window->findChild<QPushButton*>("id_1029");
    std::vector<bool> enabledDuringRun;
    sensors.insideLocal = [&](int n) {
        enabledDuringRun.push_back(button->isEnabled());
        if (n == 1) // the window as the run shows it: "Reset Error" greyed
            saveWindowPicture(*window, QStringLiteral("alarms_alarm_display_reset_error"));
    };
    window->AddLine("14:03:27  S1  CH-A                                                               RF Error");
    window->AddLine("14:03:28  S2                                                                     SEM Error");
    tickEvery5ms(*window);
    const quint32 start = clock.tickCount();
    button->click();

    EXPECT_EQ(sensors.calls,
              (std::vector<std::string>{"destroy 1", "local 1", "remote 1", "destroy 2", "local 2", "remote 2"}));
    EXPECT_EQ(enabledDuringRun, (std::vector<bool>{false, false}));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(documents[1]->ErrorReportOpen, 0);
    EXPECT_EQ(documents[2]->ErrorReportOpen, 0);
    EXPECT_EQ(documents[1]->RemoteMode, 1);
    // Local on the first tick, Remote two ticks later: at least three ticks a sensor.
    ASSERT_EQ(sensors.callTicks.size(), 6u);
    EXPECT_EQ(sensors.callTicks[1] - start, 500u);
    EXPECT_EQ(sensors.callTicks[2] - sensors.callTicks[1], 1000u);
    EXPECT_GE(sensors.callTicks[5] - sensors.callTicks[2], 1500u);
    EXPECT_FALSE(window->timers().isActive(CDlgAlmDisp::kStepTimerId));
    EXPECT_TRUE(recordedBoxes.calls().empty());
}

TEST_F(AlarmDisplayTest, ASensorThatNeverReachesLocalGivesTheBoxAfterTenSeconds)
{
    sensorDocument(1, true, true);
    sensorDocument(2, true, true);
    CDlgAlmDisp* window = openWindow(QString());
    bool first = true;
    sensors.insideLocal = [&](int n) { sensors.neverLocal = first && n == 1; };
    tickEvery5ms(*window);
    clock.setTick(0xFFFFF000u); // the guard counts across the wrap of the tick
    window->findChild<QPushButton*>("id_1029")->click();

    ASSERT_EQ(recordedBoxes.calls().size(), 1u);
    EXPECT_EQ(recordedBoxes.calls()[0].text, "Local_Remote_Step Error 2");
    EXPECT_EQ(recordedBoxes.calls()[0].type, ztx::MB_OK);
    // The next sensor is taken all the same.
    EXPECT_EQ(std::count(sensors.calls.begin(), sensors.calls.end(), "remote 2"), 1);
    EXPECT_EQ(sensors.calls[0], "destroy 1");
    EXPECT_EQ(sensors.calls[1], "local 1");
    EXPECT_EQ(sensors.calls[2], "destroy 2");
}

TEST_F(AlarmDisplayTest, ASensorInLocalModeOnlyHasItsReportClosed)
{
    sensorDocument(3, false, true);
    CDlgAlmDisp* window = openWindow(QString());
    window->findChild<QPushButton*>("id_1029")->click();
    EXPECT_EQ(sensors.calls, std::vector<std::string>{"destroy 3"});
    EXPECT_EQ(documents[3]->ErrorReportOpen, 0);
    EXPECT_FALSE(window->timers().isActive(CDlgAlmDisp::kStepTimerId));
    EXPECT_EQ(window->LocalRemoteStepPhase, 0);
}

TEST_F(AlarmDisplayTest, ABoxInsideTheLocalCommandDoesNotStackASecondCall)
{
    sensorDocument(1, true, true);
    CDlgAlmDisp* window = openWindow(QString());
    // The Local command asks a question: ticks keep coming meanwhile.
    sensors.insideLocal = [&](int) {
        QEventLoop box;
        QTimer::singleShot(100, &box, &QEventLoop::quit);
        box.exec();
    };
    tickEvery5ms(*window);
    window->findChild<QPushButton*>("id_1029")->click();
    EXPECT_EQ(sensors.calls, (std::vector<std::string>{"destroy 1", "local 1", "remote 1"}));
}

TEST_F(AlarmDisplayTest, ASensorWindowClosedDuringItsStepEndsTheStep)
{
    sensorDocument(1, true, true);
    CDlgAlmDisp* window = openWindow(QString());
    sensors.neverLocal = true;
    sensors.insideLocal = [&](int n) { sensors.docs[size_t(n)] = nullptr; };
    tickEvery5ms(*window);
    window->findChild<QPushButton*>("id_1029")->click();
    EXPECT_EQ(window->LocalRemoteStepPhase, 0);
    EXPECT_FALSE(window->timers().isActive(CDlgAlmDisp::kStepTimerId));
    EXPECT_TRUE(recordedBoxes.calls().empty());
}

TEST_F(AlarmDisplayTest, ClosingTheWindowDuringResetErrorFreesItAfterTheRun)
{
    withLog();
    sensorDocument(1, true, true);
    sensorDocument(2, true, true);
    windows.OnShowAlarmDisp();
    QPointer<CDlgAlmDisp> window = windows.AlarmDisplayWindow;
    ASSERT_TRUE(window);
    bool aliveInside = false;
    sensors.insideLocal = [&](int) {
        windows.OnAlarmDisplay(); // command 32882: display off
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInside = !window.isNull();
    };
    tickEvery5ms(*window);
    window->findChild<QPushButton*>("id_1029")->click();
    EXPECT_TRUE(aliveInside);
    EXPECT_FALSE(windows.AlarmDisplayWindow);
    // The run stopped: no further sensor.
    EXPECT_EQ(sensors.calls, (std::vector<std::string>{"destroy 1", "local 1"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}
