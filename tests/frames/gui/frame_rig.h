// A main frame on an application state of its own: the host records what the
// frame asked of the application, sensor 3 has a document and a run control
// whose neighbours record into one journal (the run-control rig), and the
// link is a real one without channels, for its per-sensor state and logs.
#pragma once

#include "common/temp_home.h"
#include "frames/command_ids.h"
#include "frames/gui/main_frame.h"
#include "frames/gui/main_frame_host.h"
#include "frames/gui/message_windows.h"
#include "measure/run_control_rig.h"
#include "platform/app_profile.h"
#include "platform/companion_probe.h"
#include "platform/gui/command_table.h"
#include "platform/gui/message_service.h"
#include "sensorlink/sensor_link.h"
#include "settings/gui/graph_pen_set.h"

#include <QDir>

#include <memory>
#include <string>
#include <vector>

class RecordingProbe : public ztx::CompanionProbe
{
public:
    bool running = true;
    int asked = 0;
    bool companionRunning() override
    {
        ++asked;
        return running;
    }
};

class RecordingHost : public ztx::MainFrameHost
{
public:
    explicit RecordingHost(ztx::AppState& app) : app_(app)
    {
        appCommands.on(ztx::ID_PASSWORD, [this] { calls.push_back("password"); });
        appCommands.on(ztx::ID_APP_ABOUT, [this] { calls.push_back("about"); });
        appCommands.on(ztx::ID_FILE_OPEN, [this] { calls.push_back("open"); });
    }
    ztx::AppState& appState() override { return app_; }
    ztx::CommandRouter& commandRouter() override { return router; }
    ztx::CommandTarget* applicationCommands() override { return &appCommands; }
    ztx::GraphPenSet& graphPens() override { return pens; }
    void CheckDriveFreeSpace() override { calls.push_back("disk check"); }
    bool SaveGasNameFile() override
    {
        calls.push_back("gas names saved");
        return true;
    }
    void CloseSensorWindow(int n) override { calls.push_back("close window " + std::to_string(n)); }
    void ShutDownSensorLink() override { calls.push_back("link shut down"); }
    bool OpenRecentFile(const QString& path) override
    {
        calls.push_back("open recent " + path.toStdString());
        return opensRecentFiles;
    }
    bool opensRecentFiles = true;

    ztx::CommandRouter router;
    ztx::CommandTable appCommands;
    ztx::GraphPenSet pens;
    std::vector<std::string> calls;

private:
    ztx::AppState& app_;
};

// The window of sensor 3 as the frame sees it.
class RigWindow : public ztx::SensorWindowHandle
{
public:
    explicit RigWindow(ztx::RunControl& rc) : rc_(rc) {}
    ztx::RunControl* runControl() override { return &rc_; }
    void HideAllBars() override { calls.push_back("hide bars"); }
    void ShowAllBars() override { calls.push_back("show bars"); }
    void UpdateViewSysColors() override { calls.push_back("sys colors"); }
    void RedrawNow() override { calls.push_back("redraw"); }
    std::vector<std::string> calls;

private:
    ztx::RunControl& rc_;
};

class FrameRig
{
public:
    static constexpr int kSensor = RunControlRig::kSensor;

    FrameRig() : boxOverride(boxes)
    {
        ztx::AppProfile::instance().setFilePath(home.file("profile.ini"));
        ztx::SensorLinkSettings settings;
        settings.logFolder = QDir(home.path()).filePath("QMASSLOG");
        QDir().mkpath(settings.logFolder);
        link = std::make_unique<ztx::SensorLink>(settings);
        makeFrame();
        rig.app.SensorDocument[kSensor] = rig.doc.get();
        rig.app.SensorConnected[kSensor] = 1;
    }
    ~FrameRig()
    {
        frame.reset();
        ztx::AppProfile::instance().setFilePath(QString());
    }

    void makeFrame()
    {
        frame.reset();
        frame = std::make_unique<ztx::CMainFrame>(host);
        auto p = std::make_unique<RecordingProbe>();
        probe = p.get();
        frame->setCompanionProbe(std::move(p));
        frame->setSensorLink(link.get());
        frame->setSensorWindow(kSensor, &window);
    }

    // The texts of the boxes of the message service and of the run control's window.
    std::vector<std::string> boxTexts() const
    {
        std::vector<std::string> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text.toStdString() + " | " + c.caption.toStdString());
        return out;
    }
    std::vector<std::string> windowBoxes() const
    {
        std::vector<std::string> out;
        for (const std::string& j : rig.journal)
            if (j.rfind("box ", 0) == 0)
                out.push_back(j.substr(4));
        return out;
    }

    TempHome home;
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride boxOverride;
    RunControlRig rig;
    RecordingHost host{rig.app};
    RigWindow window{*rig.rc};
    std::unique_ptr<ztx::SensorLink> link;
    std::unique_ptr<ztx::CMainFrame> frame;
    RecordingProbe* probe = nullptr;
};
