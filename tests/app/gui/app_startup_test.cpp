#include "alarms/gui/disk_error_msg_dlg.h"
#include "app/gui/pendrix_ztx_app.h"

#include "app/gui/dlg_start_up.h"
#include "app/gui/splash_wnd.h"
#include "common/temp_home.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/message_windows.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ztx;

namespace {

// A program folder, a profile and a message box that answers by script.
class AppFixture : public ::testing::Test
{
protected:
    AppFixture() : messages_(recorder_)
    {
        AppProfile::instance().setFilePath(home_.file("profile.ini"));
        qunsetenv("ZTX_AUTOSTART");
    }
    ~AppFixture() override { AppProfile::instance().setFilePath(QString()); }

    // An application whose every hook records itself; the start-up dialog is
    // cancelled unless a test says otherwise.
    void makeApp()
    {
        app_ = std::make_unique<CPendrixZTXApp>();
        auto& h = app_->hooks;
        const auto record = [this](const char* what) { return [this, what] { log_.push_back(what); }; };
        h.observer = [this](const char* step) { log_.push_back(std::string("step:") + step); };
        h.registerTemplates = record("templates");
        h.initSensorLocks = record("locks");
        h.startPlcLink = record("plc-start");
        h.createAlarmLog = record("clog");
        h.createPlcLog = record("plclog");
        h.initBoardsAndLinks = record("boards");
        h.printDirect = record("print-direct");
        h.stopPlcLink = record("plc-stop");
        h.deletePlcLog = record("plclog-delete");
        h.closeCompanionPrograms = record("companions");
        h.closeHostLink = record("host-close");
        h.resetBoards = record("boards-reset");
        h.deleteAlarmLog = record("clog-delete");
        h.openDocumentFile = [this](const QString& path) {
            log_.push_back("open:" + path.toStdString());
            return true;
        };
        h.connectSensor = [this](int n) { log_.push_back("connect:" + std::to_string(n)); };
        h.runModal = [this](QDialog& dialog) {
            log_.push_back("dialog:" + dialog.windowTitle().toStdString());
            return dialogAnswer_ ? dialogAnswer_(dialog) : int(QDialog::Rejected);
        };
        h.ctrlHeld = [this] { return ctrl_; };
    }

    // The log entries that begin with one of the prefixes, in order.
    std::vector<std::string> logged(std::initializer_list<const char*> prefixes) const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log_)
            for (const char* prefix : prefixes)
                if (entry.rfind(prefix, 0) == 0) {
                    out.push_back(entry);
                    break;
                }
        return out;
    }

    PrivateProfileFile profile() const { return PrivateProfileFile::load(home_.file("profile.ini")); }

    TempHome home_;
    RecordingMessageService recorder_;
    MessageServiceOverride messages_;
    std::unique_ptr<CPendrixZTXApp> app_;
    std::vector<std::string> log_;
    std::function<int(QDialog&)> dialogAnswer_;
    bool ctrl_ = false;
};

} // namespace

TEST_F(AppFixture, StartUpAndShutDownRunTheirStepsInOrder)
{
    home_.write("PendrixZTX.INI", "[PLC]\r\nPlcFlag=1\r\n");
    home_.write("profile.ini", "[General]\r\nSplash=0\r\n");
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    ASSERT_EQ(app_->ExitInstance(), 0);
    const std::vector<std::string> expected = {
        "step:command-line",
        "step:profile-key",
        "step:templates",
        "templates",
        "step:settings",
        "step:graph-pens",
        "step:sensor-locks",
        "locks",
        "step:plc-link",
        "plc-start",
        "step:main-frame",
        "step:channel-captions",
        "step:alarm-log",
        "clog",
        "step:plc-log",
        "plclog",
        "step:settings-loaded",
        "step:window-flags",
        "step:boards-and-links",
        "boards",
        "step:disk-space",
        "step:shell-command",
        "step:sensor-start",
        "dialog:Sensor Setting",
        "step:startup-completed",
        // Shut-down.
        "step:main-frame-destroy",
        "step:plc-stop",
        "plc-stop",
        "step:plc-log-delete",
        "plclog-delete",
        "step:companions-close",
        "companions",
        "step:host-link-close",
        "step:boards-reset",
        "boards-reset",
        "step:alarm-log-delete",
        "clog-delete",
        "step:settings-save",
    };
    EXPECT_EQ(log_, expected);
    EXPECT_EQ(app_->StartupCompleted, 1);
}

TEST_F(AppFixture, AnEmptyProgramFolderStartsWithTheDefaultsAndExitWritesOnlyItsSections)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_TRUE(recorder_.calls().empty());
    EXPECT_EQ(app_->SettingsLoaded, 1);
    EXPECT_EQ(app_->PressureUnit, 0);
    EXPECT_EQ(app_->colorTable.ch[1], 0x0000ffu);
    EXPECT_EQ(app_->RvltMode, 0);
    ASSERT_NE(app_->mainWindow(), nullptr);
    EXPECT_EQ(app_->mainWindow()->windowTitle(), "PendrixZTX");
    EXPECT_TRUE(app_->mainWindow()->isMaximized() || app_->mainWindow()->isVisible());
    auto* frame = app_->cMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->timers().interval(kDiskCheckTimerId), kDiskCheckPeriodMs);
    EXPECT_FALSE(frame->timers().isActive(kCompanionWatchTimerId));
    EXPECT_FALSE(frame->exitConfirmed());
    // Nothing was written while starting (the start-up dialog was cancelled).
    EXPECT_TRUE(QDir(home_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());

    app_->ExitInstance();
    EXPECT_EQ(QDir(home_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{"PendrixZTX.INI", "profile.ini"}));
    const PrivateProfileFile ini = PrivateProfileFile::load(home_.file("PendrixZTX.INI"));
    std::vector<QByteArray> sections;
    for (const char* s : {"IPADDRESS", "QMASSLOG", "REMOTECOM", "UNIT", "PLC"})
        if (ini.hasSection(s))
            sections.push_back(s);
    EXPECT_EQ(sections, (std::vector<QByteArray>{"IPADDRESS", "QMASSLOG"}));
    EXPECT_EQ(ini.keys("IPADDRESS").size(), 96u);
    EXPECT_EQ(ini.getString("IPADDRESS", "sSensor32", ""), "192.168.1.42");
    EXPECT_EQ(ini.getString("QMASSLOG", "QLogDirSize", ""), "4000000");
    // The main frame's sections in their order, then the printer set-up's keys.
    const PrivateProfileFile p = profile();
    EXPECT_EQ(p.keys("General"),
              (std::vector<QByteArray>{"PlcAdr", "Zoomed", "ComPort", "BaudRate", "PeakSearch", "StartUpDialog",
                                       "RecipeSelect", "ChamberSystem", "RcpList Col0", "RcpList Col1", "RcpList Col2",
                                       "RcpList Col3", "ArCoef"}));
    EXPECT_EQ(p.keys("Print"), (std::vector<QByteArray>{"Margin Top", "Margin Bottom", "Margin Left", "Margin Right",
                                                        "Line Width", "Orient", "PaperSize"}));
    EXPECT_EQ(p.keys("Color").size(), 13u + 20u + 12u + 16u);
    EXPECT_EQ(p.keys("Color_forScan_TrendGraph").size(), 409u);
}

TEST_F(AppFixture, NothingIsWrittenBeforeTheSettingsAreLoaded)
{
    makeApp();
    app_->ExitInstance();
    EXPECT_TRUE(QDir(home_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(AppFixture, AnAutomaticStartConnectsTheMarkedSensorsInOrder)
{
    home_.write("profile.ini", "[Sensor9]\r\nStart=1\r\n[Sensor2]\r\nStart=1\r\nCheck=0\r\n[Sensor3]\r\nCheck=1\r\n");
    makeApp();
    app_->hooks.ctrlHeld = &CPendrixZTXApp::defaultCtrlHeld;
    qputenv("ZTX_AUTOSTART", "1");
    ASSERT_TRUE(app_->InitInstance({}));
    qunsetenv("ZTX_AUTOSTART");
    EXPECT_EQ(logged({"connect:", "dialog:"}), (std::vector<std::string>{"connect:2", "connect:9"}));
}

TEST_F(AppFixture, TheSensorSettingDialogChoosesAndConnectsTheSensors)
{
    home_.write("PendrixZTX.INI", "[SensorType]\r\nNum=2\r\nType00=PDW051,1\r\nType01=KDW202,2\r\n");
    home_.write("profile.ini", "[Sensor5]\r\nCheck=1\r\n");
    makeApp();
    QString browsedFrom;
    dialogAnswer_ = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CDlgStartUp&>(d);
        EXPECT_TRUE(dialog.useCheck(5)->isChecked());
        EXPECT_EQ(dialog.typeCombo(1)->count(), 2);
        EXPECT_EQ(dialog.typeCombo(1)->currentIndex(), 1);
        dialog.useCheck(5)->setChecked(false);
        dialog.useCheck(12)->setChecked(true);
        dialog.useCheck(4)->setChecked(true);
        dialog.typeCombo(4)->setCurrentIndex(0);
        dialog.startCheck(4)->setChecked(true);
        dialog.browseFolder = [&](const QString& current) {
            browsedFrom = current;
            return home_.file("chamber4");
        };
        dialog.OnBrowse(4);
        dialog.OnOK();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_EQ(browsedFrom, home_.path() + "/S4/");
    EXPECT_EQ(logged({"connect:"}), (std::vector<std::string>{"connect:4", "connect:12"}));
    EXPECT_EQ(app_->sensorSettings[4].SaveFolder, home_.file("chamber4") + "/");
    EXPECT_EQ(app_->sensorSettings[4].Type, 0);
    const PrivateProfileFile p = profile();
    EXPECT_EQ(p.getInt("Sensor4", "Start", -1), 1);
    EXPECT_EQ(p.getInt("Sensor4", "Type", -1), 0);
    EXPECT_EQ(p.getInt("Sensor5", "Check", -1), 0);
    EXPECT_EQ(p.getString("Sensor4", "SaveFolder", ""), (home_.file("chamber4") + "/").toLocal8Bit());
}

TEST_F(AppFixture, TheCommandLineDecidesWhatComesAfterTheWindows)
{
    struct Case
    {
        QStringList arguments;
        QByteArray profile;
        bool keepsRunning;
        std::vector<std::string> tail; // opens, prints, dialogs
        int rvlt;
    };
    const Case cases[] = {
        {{}, "", true, {"dialog:Sensor Setting"}, 0},
        {{}, "[General]\r\nStartUpDialog=0\r\n", true, {}, 0},
        {{"/data/run.ztt"}, "", true, {"open:/data/run.ztt"}, 0},
        {{"/p", "/data/run.zts"}, "", false, {"open:/data/run.zts", "print-direct"}, 0},
        {{"RVLT"}, "", true, {"dialog:Sensor Setting"}, 1},
    };
    for (const Case& c : cases) {
        home_.write("profile.ini", c.profile);
        log_.clear();
        makeApp();
        EXPECT_EQ(app_->InitInstance(c.arguments), c.keepsRunning) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(logged({"open:", "print-direct", "dialog:"}), c.tail) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(app_->RvltMode, c.rvlt);
        auto* frame = app_->cMainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->timers().isActive(kCompanionWatchTimerId), c.rvlt == 1);
        app_.reset();
    }
}

TEST_F(AppFixture, MessagesFromReadingTheFilesAreShown)
{
    home_.write("PendrixZTX.RCP", "not a recipe file");
    home_.write("PendrixZTX.INI", "[REMOTECOM]\r\nHostCOMFlag=1\r\nHLogDirSize=10\r\n");
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    const auto calls = recorder_.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caption, "Size error");
    EXPECT_EQ(calls[1].text, "Recipe file format is not recognised.");
    EXPECT_EQ(app_->HLogDirSize, 1000);

    // The first save sets the unknown file aside.
    ASSERT_TRUE(app_->SaveRecipeFile());
    EXPECT_EQ(home_.read("PendrixZTX.RCP.bak"), "not a recipe file");
    EXPECT_EQ(home_.read("PendrixZTX.RCP").size(), 2691600);
}

TEST_F(AppFixture, TheFreeSpaceCheckReportsThroughTheMainFrame)
{
    makeApp();
    std::vector<WatchedVolume> volumes = {{"/", 50, 100}};
    QStringList asked;
    app_->hooks.volumesOf = [&](const QStringList& folders) {
        asked = folders;
        return volumes;
    };
    ASSERT_TRUE(app_->InitInstance({}));
    ASSERT_EQ(asked.size(), 33);
    EXPECT_EQ(asked[0], home_.path() + "/S1/");
    EXPECT_EQ(asked[32], home_.path());
    auto* frame = app_->cMainFrame();
    EXPECT_EQ(frame->diskErrorBox(), nullptr);

    volumes = {{"/", 50, 100}, {"/data", 5, 100}};
    ASSERT_TRUE(frame->timers().fire(kDiskCheckTimerId));
    auto* box = dynamic_cast<CDiskErrorMsgDlg*>(frame->diskErrorBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->message(), " Free space of /data is fewer than 10% of total capacity.");
    volumes = {{"/data", 50, 100}};
    app_->CheckDriveFreeSpace();
    EXPECT_EQ(frame->diskErrorBox(), nullptr);
}

TEST_F(AppFixture, TheChannelBarCommandBelongsToThePlantLinks)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    EXPECT_FALSE(app_->commandRouter().query(ID_CHANNEL_BAR).enabled);
    app_->CCLinkFlg = 1;
    EXPECT_TRUE(app_->commandRouter().query(ID_CHANNEL_BAR).enabled);
    app_->SettingsLocked = 1;
    EXPECT_FALSE(app_->commandRouter().query(ID_CHANNEL_BAR).enabled);
    EXPECT_TRUE(app_->commandRouter().query(ID_APP_ABOUT).enabled);
}

TEST_F(AppFixture, SensorButtonsConnectTheirSensor)
{
    makeApp();
    for (const int id : {32784, 32805, 32913, 32944, 2549, 2580})
        EXPECT_TRUE(app_->commandRouter().execute(id)) << id;
    EXPECT_EQ(logged({"connect:"}), (std::vector<std::string>{"connect:1", "connect:4", "connect:16", "connect:32",
                                                              "connect:1", "connect:32"}));
}

TEST_F(AppFixture, ChannelCaptionsComeFromTheChamberNames)
{
    home_.write("PLCIF.INI", "[ChamberName]\r\nChamberName1=LL\r\nChamberName32=PVD\r\n");
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    auto* frame = app_->cMainFrame();
    const auto caption = [&](int id) { return frame->findChild<QToolButton*>("id_" + QString::number(id))->text(); };
    // A sensor without a chamber name keeps the bar's own caption.
    EXPECT_EQ(caption(2549), "LL");
    EXPECT_EQ(caption(2550), "CH02");
    EXPECT_EQ(caption(2571), "Ch23");
    EXPECT_EQ(caption(2580), "PVD");
}

TEST_F(AppFixture, ALaterStartsFileWaitsWhileTheSensorSettingDialogIsOpen)
{
    makeApp();
    CDlgStartUp dialog({});
    dialog.show();
    EXPECT_FALSE(app_->OnCommandLineFromLaterStart("/data/a.ztt"));
    dialog.hide();
    EXPECT_TRUE(app_->OnCommandLineFromLaterStart("/data/a.ztt"));
    EXPECT_FALSE(app_->OnCommandLineFromLaterStart("  "));
    EXPECT_EQ(log_, (std::vector<std::string>{"open:/data/a.ztt"}));
}

TEST_F(AppFixture, TheEquipmentMapNeedsItsSettingsAndItsPicture)
{
    makeApp();
    QString shown;
    app_->showEqpMap = [&](const QString& ini) { shown = ini; };
    app_->OnEqpMap();
    home_.write("EQPMAP.INI", "[EQPMAP]\r\nFILENAME=plant.bmp\r\n");
    app_->OnEqpMap();
    home_.write("plant.bmp", "BM");
    app_->OnEqpMap();
    const auto calls = recorder_.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "[" + home_.file("EQPMAP.INI") + "] is nothing. \nThis function is disabled.");
    EXPECT_EQ(calls[1].text, "[" + home_.file("plant.bmp") + "] is nothing. \nThis function is disabled. \nCheck ["
                                 + home_.file("EQPMAP.INI") + "]");
    EXPECT_EQ(shown, home_.file("EQPMAP.INI"));
}

TEST_F(AppFixture, ThePressureUnitCommandStoresTheChoiceAndMarksEverySensor)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    dialogAnswer_ = [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("id_1557")->click();
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(app_->commandRouter().execute(ID_SET_PRESSURE_UNIT));
    EXPECT_EQ(app_->PressureUnit, 2);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(app_->sensorState[size_t(n)].unitChanged, 1) << n;
    // Cancel changes nothing.
    app_->sensorState[4].unitChanged = 0;
    dialogAnswer_ = [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("id_1043")->click();
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(app_->commandRouter().execute(ID_SET_PRESSURE_UNIT));
    EXPECT_EQ(app_->PressureUnit, 2);
    EXPECT_EQ(app_->sensorState[4].unitChanged, 0);
}

TEST_F(AppFixture, TheRecipeAndGasDefinitionCommandsAreInTheMainMenu)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    QStringList items;
    for (QAction* menu : app_->mainWindow()->menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->data().toInt() == ID_EDIT_RECIPE || a->data().toInt() == ID_SET_GAS_DEFINITIONS)
                    items << menu->text() + " > " + a->text();
    EXPECT_EQ(items.join(" | ").toStdString(), "&Setting > Edit &Recipe... | &Setting > Setting Gas Definitions");
    for (const int id : {ID_EDIT_RECIPE, ID_SET_GAS_DEFINITIONS})
        EXPECT_TRUE(app_->commandRouter().query(id).enabled) << id;
}

// The main menu shown without a sensor window offers the gas names as the
// application's command, which the settings lock greys; the main frame's
// command of the same text belongs to the sensor window's menu.
TEST_F(AppFixture, TheMainMenusGasNameItemSendsTheApplicationsCommand)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    QList<int> ids;
    for (QAction* menu : app_->mainWindow()->menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->text() == QStringLiteral("Set gas &name..."))
                    ids << a->data().toInt();
    EXPECT_EQ(ids, QList<int>{ID_SET_GAS_NAME});
    EXPECT_NE(ID_SET_GAS_NAME, ID_GAS_NAME);
    EXPECT_TRUE(app_->commandRouter().query(ID_SET_GAS_NAME).enabled);
}

TEST_F(AppFixture, TheSettingsLockGreysTheApplicationsSettingCommands)
{
    makeApp();
    for (const int id : {ID_EDIT_RECIPE, ID_SET_GAS_NAME, ID_SET_GAS_DEFINITIONS, ID_SET_PRESSURE_UNIT, ID_SENSOR_SETTING})
        for (const int locked : {0, 1}) {
            app_->SettingsLocked = locked;
            CCmdUI ui(id);
            EXPECT_TRUE(app_->commands().onUpdate(id, ui)) << id;
            EXPECT_EQ(ui.enabled(), std::optional<bool>(!locked)) << id << " locked " << locked;
        }
}

TEST_F(AppFixture, TheSensorSettingCommandShowsTheDialogAgainAndConnectsOnlyNewSensors)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    log_.clear();
    app_->SensorConnected[2] = 1;
    app_->sensorSettings[2].Check = 1;
    dialogAnswer_ = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CDlgStartUp&>(d);
        EXPECT_TRUE(dialog.useCheck(2)->isChecked());
        dialog.useCheck(7)->setChecked(true);
        dialog.browseFolder = [&](const QString&) { return home_.file("seven"); };
        dialog.OnBrowse(7);
        dialog.OnOK();
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(app_->commandRouter().execute(ID_SENSOR_SETTING));
    EXPECT_EQ(logged({"dialog:", "connect:"}), (std::vector<std::string>{"dialog:Sensor Setting", "connect:7"}));
    EXPECT_EQ(app_->sensorSettings[7].SaveFolder, home_.file("seven") + "/");
    EXPECT_EQ(profile().getInt("Sensor7", "Check", -1), 1);

    // Cancel keeps every choice and connects nothing.
    log_.clear();
    dialogAnswer_ = [](QDialog& d) {
        dynamic_cast<CDlgStartUp&>(d).useCheck(9)->setChecked(true);
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(app_->commandRouter().execute(ID_SENSOR_SETTING));
    EXPECT_EQ(logged({"connect:"}), std::vector<std::string>{});
    EXPECT_EQ(app_->sensorSettings[9].Check, 0);
}

TEST_F(AppFixture, TheSettingMenuOpensTheAddressAndAnalogInputDialogsAndTheTableThePlcBase)
{
    makeApp();
    ASSERT_TRUE(app_->InitInstance({}));
    QMenu* setting = nullptr;
    for (QMenu* menu : app_->mainWindow()->menuBar()->findChildren<QMenu*>())
        if (menu->title() == "&Setting")
            setting = menu;
    ASSERT_TRUE(setting);
    QStringList texts;
    for (QAction* a : setting->actions())
        texts << a->text();
    const int unit = int(texts.indexOf("Setting Pressure Unit"));
    ASSERT_GE(unit, 0);
    EXPECT_EQ(texts.mid(unit + 1, 3),
              (QStringList{"&Com IP Address...", "&Analog Input...", "Set of communication &log file..."}));
    QStringList opened;
    dialogAnswer_ = [&](QDialog& d) {
        opened << d.objectName();
        return int(QDialog::Rejected);
    };
    setting->actions()[unit + 1]->trigger();
    setting->actions()[unit + 2]->trigger();
    EXPECT_TRUE(app_->commandRouter().execute(ID_PLC_DM));
    EXPECT_EQ(opened, (QStringList{"id_292", "CDlgAnalogSet", "id_283"}));
}
