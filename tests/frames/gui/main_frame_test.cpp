// The main frame as a window: its bars and panes, the settings lock, its size,
// its closing and destruction with the profile they write, the companion
// watch, the modeless boxes and the graph pens.
#include "frame_rig.h"

#include "alarms/gui/disk_error_msg_dlg.h"
#include "frames/command_ids.h"
#include "platform/private_profile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace ztx;

namespace {

class MainFrameTest : public ::testing::Test, public FrameRig
{
protected:
    PrivateProfileFile profile() const { return PrivateProfileFile::load(home.file("profile.ini")); }
    void serve() { QCoreApplication::sendPostedEvents(); }
};

TEST_F(MainFrameTest, TheWindowShowsItsBarsAboveTheMdiAreaAndTheStatusBarBelow)
{
    frame->resize(1280, 800);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->windowTitle(), "PendrixZTX");
    std::vector<int> fileButtons;
    for (QAction* a : frame->fileBar()->actions())
        if (!a->isSeparator())
            fileButtons.push_back(a->data().toInt());
    EXPECT_EQ(fileButtons, (std::vector<int>{57601, 57603, 57607, 57609, 57664}));
    std::vector<int> connectButtons;
    for (QAction* a : frame->connectBar()->actions())
        if (!a->isSeparator())
            connectButtons.push_back(a->data().toInt());
    ASSERT_EQ(connectButtons.size(), 34u);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(connectButtons[size_t(n - 1)], kSensorButtonIds[size_t(n)]);
    EXPECT_EQ(connectButtons[32], 32954);
    EXPECT_EQ(connectButtons[33], 32960);
    for (int id = 2549; id <= 2582; ++id)
        EXPECT_NE(frame->channelBar()->findChild<QToolButton*>("id_" + QString::number(id)), nullptr) << id;
    EXPECT_EQ(frame->findChild<QToolButton*>("id_2549")->text(), "CH01");
    EXPECT_EQ(frame->findChild<QToolButton*>("id_2580")->text(), "Ch32");
    for (const int pane : {0, 0xE711, 0xE712, 0xE713, 0xE714, 0xE707})
        EXPECT_NE(frame->statusBar()->findChild<QLabel*>("id_" + QString::number(pane)), nullptr) << pane;

    // Read from the rendered picture: the bars lie above the MDI area, the
    // status bar along the bottom edge.
    const QImage picture = frame->grab().toImage();
    ASSERT_EQ(picture.size(), frame->size());
    const QRect mdi = frame->mdiArea()->geometry();
    const QRect status = frame->statusBar()->geometry();
    EXPECT_LT(frame->fileBar()->geometry().bottom(), mdi.top());
    EXPECT_LT(frame->connectBar()->geometry().bottom(), mdi.top());
    EXPECT_EQ(status.bottom(), picture.height() - 1);
    EXPECT_LT(mdi.bottom(), status.top());
    // The MDI area's background differs from the bars' above it.
    EXPECT_NE(picture.pixel(mdi.center()), picture.pixel(frame->fileBar()->geometry().center().x(), 2));
}

TEST_F(MainFrameTest, TheWindowDoesNotGoBelow470By380)
{
    frame->show();
    frame->resize(100, 100);
    EXPECT_GE(frame->width(), 470);
    EXPECT_GE(frame->height(), 380);
}

TEST_F(MainFrameTest, TheBarStateDecidesWhichSensorBarIsActive)
{
    struct Case
    {
        bool connectShown, channelShown;
        int active;
    };
    for (const Case c : {Case{false, true, 1}, Case{false, false, 0}, Case{true, true, 0}}) {
        frame->connectBar()->setVisible(c.connectShown);
        frame->channelBar()->setVisible(c.channelShown);
        QCloseEvent close;
        QCoreApplication::sendEvent(frame.get(), &close);
        makeFrame();
        EXPECT_EQ(frame->activeSensorBar(), c.active) << c.connectShown << c.channelShown;
        EXPECT_EQ(frame->channelBar()->isHidden(), c.active == 0);
    }
}

TEST_F(MainFrameTest, ADoubleClickOnTheMenuBarHidesAndShowsEveryBar)
{
    frame->resize(900, 600);
    frame->show();
    QMenuBar* bar = frame->menuBar();
    const QPoint empty(bar->width() - 5, bar->height() / 2);
    const auto doubleClick = [&] {
        QMouseEvent e(QEvent::MouseButtonDblClick, empty, bar->mapToGlobal(empty), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &e);
    };
    doubleClick();
    EXPECT_TRUE(frame->fileBar()->isHidden());
    EXPECT_TRUE(frame->connectBar()->isHidden());
    EXPECT_TRUE(frame->statusBar()->isHidden());
    EXPECT_FALSE(frame->barsShown());
    doubleClick();
    EXPECT_FALSE(frame->fileBar()->isHidden());
    EXPECT_FALSE(frame->connectBar()->isHidden());
    EXPECT_FALSE(frame->statusBar()->isHidden());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide bars", "show bars"}));
}

TEST_F(MainFrameTest, TheBarCommandsToggleAndCheck)
{
    CommandRouter& r = host.router;
    EXPECT_EQ(r.query(ID_VIEW_MAIN_BAR).check, 1);
    EXPECT_TRUE(r.execute(ID_VIEW_MAIN_BAR));
    EXPECT_EQ(r.query(ID_VIEW_MAIN_BAR).check, 0);
    EXPECT_TRUE(r.execute(ID_VIEW_CONNECT_BAR));
    EXPECT_TRUE(frame->connectBar()->isHidden());
    frame->ShowChannelBar();
    EXPECT_EQ(frame->activeSensorBar(), 1);
    EXPECT_EQ(r.query(ID_VIEW_CONNECT_BAR).check, 1);
    EXPECT_TRUE(r.execute(ID_CONNECT_BAR_BACK));
    EXPECT_EQ(frame->activeSensorBar(), 0);
    EXPECT_FALSE(frame->connectBar()->isHidden());
    EXPECT_TRUE(frame->channelBar()->isHidden());
}

TEST_F(MainFrameTest, UnderTheSettingsLockEveryMenuCommandButPasswordAndAboutIsGrey)
{
    frame->show();
    CommandRouter& r = host.router;
    EXPECT_TRUE(r.query(ID_FILE_OPEN).enabled);
    EXPECT_TRUE(r.query(ID_VIEW_MAIN_BAR).enabled);
    rig.app.SettingsLocked = 1;
    for (const int id : frame->menuCommandList()) {
        const bool expected = id == ID_PASSWORD || id == ID_APP_ABOUT;
        EXPECT_EQ(r.query(id).enabled, expected) << id;
    }
    // The idle pass keeps them grey, and a greyed command does not run.
    r.updateAll();
    EXPECT_FALSE(r.findAction(ID_VIEW_MAIN_BAR)->isEnabled());
    EXPECT_FALSE(r.execute(ID_VIEW_MAIN_BAR));
    EXPECT_FALSE(frame->fileBar()->isHidden());
    for (const int id : {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW})
        EXPECT_FALSE(r.query(id).enabled) << id;
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(r.execute(ID_PASSWORD));
    EXPECT_EQ(host.calls.back(), "password");
    rig.app.SettingsLocked = 0;
    r.updateAll();
    EXPECT_TRUE(r.query(ID_FILE_OPEN).enabled);
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameTest, TheConnectingBoxIsOneBoxWithTheLastText)
{
    frame->show();
    frame->ShowConnectingMessage(4);
    frame->ShowConnectingMessage(7);
    ASSERT_NE(frame->connectingBox(), nullptr);
    EXPECT_EQ(frame->findChildren<FixedTextBox*>("id_143").size(), 1);
    EXPECT_EQ(frame->connectingBox()->message(), "Sensor 7 is connecting. ");
    EXPECT_EQ(frame->connectingBox()->windowTitle(), "VEXMIRA");
    frame->ShowConnectingMessage(0);
    EXPECT_EQ(frame->connectingBox()->message(), "COM port is setting.");
    frame->CloseConnectingMessage();
    EXPECT_EQ(frame->connectingBox(), nullptr);
}

TEST_F(MainFrameTest, TheDiskErrorBoxOnlyChangesItsTextWhileShown)
{
    frame->show();
    frame->ShowDiskErrorMessage("first");
    QWidget* box = frame->diskErrorBox();
    ASSERT_NE(box, nullptr);
    frame->ShowDiskErrorMessage("second");
    EXPECT_EQ(frame->diskErrorBox(), box);
    EXPECT_EQ(static_cast<CDiskErrorMsgDlg*>(box)->message(), "second");
    frame->CloseDiskErrorMessage();
    EXPECT_EQ(frame->diskErrorBox(), nullptr);
}

TEST_F(MainFrameTest, TheTimersCheckTheDisksAndWatchTheCompanion)
{
    rig.app.RvltMode = 1;
    frame->create(false, false);
    EXPECT_EQ(frame->timers().interval(kDiskCheckTimerId), kDiskCheckPeriodMs);
    EXPECT_EQ(frame->timers().interval(kCompanionWatchTimerId), kCompanionWatchPeriodMs);
    frame->timers().setRealTicks(false);
    EXPECT_TRUE(frame->timers().fire(kDiskCheckTimerId));
    EXPECT_EQ(host.calls.back(), "disk check");
    frame->ArmCompanionWatch();
    EXPECT_EQ(frame->timers().interval(kCompanionWatchTimerId), 5000u);
}

TEST_F(MainFrameTest, InCompanionModeClosingMinimisesUntilExitIsConfirmedOrTheCompanionGoes)
{
    rig.app.RvltMode = 1;
    rig.app.PlcFlag = 1;
    frame->create(false, false);
    frame->timers().setRealTicks(false);
    ASSERT_TRUE(frame->companionMode());

    // The companion runs: closing puts the window away.
    EXPECT_FALSE(frame->close());
    serve();
    EXPECT_TRUE(frame->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(frame->isVisible());

    // "Exit OK?" answered Cancel, then OK.
    boxes.script({IDCANCEL});
    frame->OnAppExit();
    serve();
    EXPECT_TRUE(frame->isVisible());
    boxes.script({IDOK});
    frame->OnAppExit();
    serve();
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[1].text, "Exit OK?");
    EXPECT_EQ(boxes.calls()[1].caption, "Confirm");
    EXPECT_EQ(boxes.calls()[1].type, MB_OKCANCEL);

    // Shown again, the companion ends: the next tick of timer 20 closes.
    frame->showNormal();
    probe->running = true;
    EXPECT_TRUE(frame->timers().fire(kCompanionWatchTimerId) || !frame->timers().isActive(kCompanionWatchTimerId));
    frame->ArmCompanionWatch(1000);
    EXPECT_TRUE(frame->timers().fire(kCompanionWatchTimerId));
    serve();
    EXPECT_TRUE(frame->isVisible());
    probe->running = false;
    EXPECT_TRUE(frame->timers().fire(kCompanionWatchTimerId));
    EXPECT_FALSE(frame->timers().isActive(kCompanionWatchTimerId));
    serve();
    EXPECT_FALSE(frame->isVisible());
}

// A box runs its own event loop: a close served there would free the
// window whose code waits on the box. The program's own closes (the
// companion's end, File > Exit) wait until the box is answered and then
// close as the operator's close does.
class BoxOpenWhile : public MessageService
{
public:
    std::function<void()> during;
    int show(const QString&, unsigned, const QString&) override
    {
        if (during)
            std::exchange(during, nullptr)();
        return IDOK;
    }
};

void serveFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST_F(MainFrameTest, TheProgramsOwnClosesWaitUntilTheOpenBoxIsAnswered)
{
    enum class Close
    {
        CompanionEnds,
        Exit
    };
    for (const Close how : {Close::CompanionEnds, Close::Exit}) {
        if (how == Close::Exit) {
            rig.app.RvltMode = 0;
            rig.app.PlcFlag = 0;
            makeFrame();
        } else {
            rig.app.RvltMode = 1;
            rig.app.PlcFlag = 1;
        }
        frame->create(false, false);
        frame->timers().setRealTicks(false);
        frame->show();
        BoxOpenWhile box;
        bool visibleUnderTheBox = false;
        box.during = [&] {
            if (how == Close::CompanionEnds) {
                probe->running = false;
                frame->ArmCompanionWatch(1000);
                EXPECT_TRUE(frame->timers().fire(kCompanionWatchTimerId));
            } else {
                frame->OnAppExit();
            }
            serveFor(300);
            visibleUnderTheBox = frame->isVisible();
        };
        {
            MessageServiceOverride use(box);
            ztx::MessageBox(QStringLiteral("CSV data saving file cannot be created. Stop measurement."),
                            MB_OK | MB_ICONERROR, QStringLiteral("File error"));
        }
        EXPECT_TRUE(visibleUnderTheBox) << int(how);
        serveFor(300);
        EXPECT_FALSE(frame->isVisible()) << int(how) << ": closed once the box was answered";
    }
}

TEST_F(MainFrameTest, ExitOutsideCompanionModeClosesWithoutAsking)
{
    frame->show();
    frame->OnAppExit();
    serve();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close window 3"}));
}

TEST_F(MainFrameTest, ARemoteCalibrationPastItsFirstStageKeepsTheProgramOpen)
{
    rig.app.PlcFlag = 1;
    rig.doc->measureMode = MeasureCalibration;
    rig.doc->RemoteMode = 1;
    rig.doc->RemoteCalibStage = 2;
    frame->show();
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Chenge [Local] mode. | Infomation"}));
    rig.doc->RemoteCalibStage = 1;
    EXPECT_TRUE(frame->close());
}

TEST_F(MainFrameTest, TheDestructionWritesNothingBeforeTheSettingsAreLoaded)
{
    rig.app.SettingsLoaded = 0;
    frame.reset();
    EXPECT_FALSE(QFile::exists(home.file("profile.ini")));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close window 3"}));
}

TEST_F(MainFrameTest, TheDestructionWritesTheProfileInItsOrderAndFreesPensAndLink)
{
    rig.app.SettingsLoaded = 1;
    rig.app.colorTable = defaultColorTable();
    rig.app.colorTable.Back = 0x123456;
    host.pens.BlackPen = QPen(Qt::black);
    frame->showMaximized();
    frame.reset();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close window 3", "link shut down"}));
    EXPECT_EQ(host.pens.BlackPen, QPen());
    const PrivateProfileFile p = profile();
    EXPECT_EQ(p.getString("General", "Zoomed", ""), "1");
    const std::vector<QByteArray> color = p.keys("Color");
    ASSERT_EQ(color.size(), 61u);
    EXPECT_EQ(color.front(), "Plc0");
    EXPECT_EQ(color[13], "ch1");
    EXPECT_EQ(color[33], "Total");
    EXPECT_EQ(color.back(), "user15");
    EXPECT_EQ(p.getString("Color", "ch1", ""), "0x0000ff");
    EXPECT_EQ(p.getString("Color", "ch20", ""), "0xff8080");
    EXPECT_EQ(p.getString("Color", "Total", ""), "0xff80ff");
    EXPECT_EQ(p.getString("Color", "Back", ""), "0x123456");
    EXPECT_EQ(p.keys("Bold_Color_forScan_TrendGraph").size(), 409u);
    // Sections in the order of writing.
    const QByteArray bytes = [&] {
        QFile f(home.file("profile.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_LT(bytes.indexOf("[General]"), bytes.indexOf("[Print]"));
    EXPECT_LT(bytes.indexOf("[Print]"), bytes.indexOf("[Color]"));
    EXPECT_LT(bytes.indexOf("[Color]"), bytes.indexOf("[Color_forScan_TrendGraph]"));
    EXPECT_LT(bytes.indexOf("[Color_forScan_TrendGraph]"), bytes.indexOf("[Bold_Color_forScan_TrendGraph]"));
}

TEST_F(MainFrameTest, AProfileThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn)
{
    home.write("not-a-folder", "x");
    AppProfile::instance().setFilePath(home.file("not-a-folder/profile.ini"));
    rig.app.SettingsLoaded = 1;
    frame->SaveSensorSettings(3);
    frame->SaveSensorSettings(3);
    frame.reset();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_TRUE(boxes.calls()[0].text.contains("not-a-folder/profile.ini")) << boxes.calls()[0].text.toStdString();
}

TEST_F(MainFrameTest, SensorSettingsAreWrittenOnlyOnceTheSettingsAreLoaded)
{
    rig.app.sensorSettings[3].SEMHV = 1234;
    frame->SaveSensorSettings(3);
    EXPECT_FALSE(QFile::exists(home.file("profile.ini")));
    rig.app.SettingsLoaded = 1;
    frame->SaveSensorSettings(3);
    EXPECT_EQ(profile().getString("Sensor3", "SEMHV", ""), "1234");
    // The document saves through its neighbour when its settings go back.
    DocumentNeighbours nb = rig.doc->neighbours();
    nb.mainFrame = frame.get();
    rig.doc->setNeighbours(nb);
    rig.doc->TrendInScan.ratio = 4;
    rig.doc->StoreSettingsToApp();
    EXPECT_EQ(profile().getString("Sensor3", "TrendinScanRatio", ""), "4");
}

TEST_F(MainFrameTest, NewPensRedrawEveryWindowAndKeepTheBlackPen)
{
    host.pens = buildGraphPens(rig.app.colorTable, rig.app.TrendChannelBoldFlags, Qt::black);
    const QPen black = host.pens.BlackPen;
    rig.app.colorTable.ch[1] = 0x00ff00;
    frame->CreateGraphPens();
    EXPECT_EQ(host.pens.ChannelPens[1].color(), QColor(0, 255, 0));
    EXPECT_EQ(host.pens.BlackPen, black);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"redraw"}));
    frame->OnSysColorChange();
    EXPECT_EQ(window.calls.back(), "sys colors");
}

TEST_F(MainFrameTest, TheGasNamesAreEditedOnACopyAndStoredBackOnOk)
{
    frame->frameHooks.editGasNames = [](GasNameTable& names) {
        std::snprintf(names.names[28].data(), names.names[28].size(), "N2");
        return true;
    };
    EXPECT_TRUE(host.router.execute(ID_GAS_NAME));
    EXPECT_EQ(rig.app.gasNames.name(28), "N2");
    EXPECT_EQ(host.calls.back(), "gas names saved");
    EXPECT_EQ(window.calls, (std::vector<std::string>{"redraw"}));
    frame->frameHooks.editGasNames = [](GasNameTable& names) {
        names.names[28][0] = 'X';
        return false;
    };
    host.router.execute(ID_GAS_NAME);
    EXPECT_EQ(rig.app.gasNames.name(28), "N2");
}

} // namespace

namespace {

// The texts of the visible items of the main window's File menu.
QStringList fileMenuTexts(CMainFrame& frame)
{
    QStringList texts;
    for (QAction* menu : frame.menuBar()->actions())
        if (menu->text() == QStringLiteral("&File"))
            for (QAction* a : menu->menu()->actions())
                if (a->isVisible())
                    texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

TEST_F(MainFrameTest, SavedFilesJoinTheFileMenuNewestFirstAndComeBackAfterARestart)
{
    const QStringList empty = fileMenuTexts(*frame);
    EXPECT_EQ(empty.mid(empty.size() - 2), (QStringList{"-", "E&xit"}));
    for (const char* name : {"/d/S1_a.ztt", "/d/S1_b.ztt", "/d/S1_a.ztt", "/d/S1_c.zts", "/d/A&B.ztt", "/d/S1_e.ztt"})
        frame->AddRecentFile(QString::fromLatin1(name));
    const QStringList recent{"&1 /d/S1_e.ztt", "&2 /d/A&&B.ztt", "&3 /d/S1_c.zts", "&4 /d/S1_a.ztt"};
    QStringList texts = fileMenuTexts(*frame);
    ASSERT_GE(texts.size(), 6);
    EXPECT_EQ(texts.mid(texts.size() - 6), (recent + QStringList{"-", "E&xit"}));

    // A new start reads the list back from the profile.
    makeFrame();
    texts = fileMenuTexts(*frame);
    EXPECT_EQ(texts.mid(texts.size() - 6), (recent + QStringList{"-", "E&xit"}));

    // An entry opens its file; one that no longer opens leaves the list.
    host.commandRouter().action(ID_FILE_MRU_FILE1 + 2)->trigger();
    EXPECT_EQ(host.calls.back(), "open recent /d/S1_c.zts");
    host.opensRecentFiles = false;
    host.commandRouter().action(ID_FILE_MRU_FILE1)->trigger();
    EXPECT_EQ(frame->recentFiles().paths(), (QStringList{"/d/A&B.ztt", "/d/S1_c.zts", "/d/S1_a.ztt"}));
    makeFrame();
    EXPECT_EQ(frame->recentFiles().paths().size(), 3);
}

} // namespace
