#include "interfaces/gui/plant_links.h"

#include "interfaces/edpms_client.h"
#include "interfaces/gui/analog_out_commands.h"
#include "interfaces/gui/log_setting_command.h"
#include "interfaces/gui/serial_host_port.h"
#include "interfaces/plc_interface.h"
#include "interfaces/plc_log.h"
#include "interfaces/remote_com.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace ztx {

// The link's host on the desktop: what the start-up thread asks for is
// carried to the GUI thread, and the start-up never waits for it.
class PlantLinks::PlcHost : public PlcLinkHost
{
public:
    explicit PlcHost(PlantLinks& owner) : owner_(&owner) {}

    void PostMessageBox(const QString& text) override
    {
        QMetaObject::invokeMethod(
            owner_, [text] { ztx::MessageBox(text, MB_OK | MB_ICONEXCLAMATION, QString()); }, Qt::QueuedConnection);
    }
    void ArmCompanionWatch(int ms) override
    {
        QMetaObject::invokeMethod(
            owner_,
            [this, ms] {
                if (frame)
                    frame->ArmCompanionWatch(ms);
            },
            Qt::QueuedConnection);
    }
    bool CompanionWindowExists(const QString& title) override
    {
        return frame && frame->CompanionWindowExists(QStringLiteral("TApplication"), title);
    }
    void StartProgram(const QString& path) override
    {
        if (!QFileInfo(path).isFile())
            return;
        qint64 pid = 0;
        if (QProcess::startDetached(path, {}, QFileInfo(path).absolutePath(), &pid) && pid > 0) {
            std::lock_guard lock(mutex_);
            started_.push_back(pid);
        }
    }
    void closeStarted()
    {
        std::lock_guard lock(mutex_);
        for (qint64 pid : started_)
            ::kill(pid_t(pid), SIGTERM);
        started_.clear();
    }

    PlcFramePort* frame = nullptr;

private:
    PlantLinks* owner_;
    std::mutex mutex_;
    std::vector<qint64> started_;
};

PlantLinks::PlantLinks(AppState& app, QObject* parent)
    : QObject(parent), app_(app), plcHost_(std::make_unique<PlcHost>(*this)),
      plc_(std::make_unique<CPLCinterface>(app, plcHost_.get())),
      host_(std::make_unique<CRemoteCom>(&SerialHostPort::create, &deliverHostNotice)),
      boards_(std::make_unique<AnalogOutputBoards>(app, [](const QString& text, const QString& caption, int kind) {
          return MessageBox(text, unsigned(kind), caption);
      }))
{
    refresh_.setInterval(100);
    QObject::connect(&refresh_, &QTimer::timeout, this, [this] { plc_->RefreshSensorCopies(); });
    refresh_.start();
}

PlantLinks::~PlantLinks()
{
    CloseEdpmsClient();
    refresh_.stop();
    StopPlcLink();
    plc_->setPlcLog(nullptr);
    host_->ClosePort();
}

DocumentNeighbours PlantLinks::PlantNeighbours(int /*n*/)
{
    plc_->RefreshSensorCopies();
    DocumentNeighbours nb;
    nb.plc = plc_.get();
    if (app_.HostCOMFlag != 0)
        nb.host = host_.get();
    nb.boards = boards_.get();
    nb.edpms = edpms_.get();
    return nb;
}

void PlantLinks::setFramePort(PlcFramePort* port)
{
    plcHost_->frame = port;
}

void PlantLinks::setAlarmLog(AlarmLog* log)
{
    plc_->setAlarmLog(log);
}

void PlantLinks::StartPlcInitThread()
{
    plc_->RefreshSensorCopies();
    plc_->InitThreadProc();
}

void PlantLinks::CreatePlcLog()
{
    plcLog_ = std::make_unique<CPlcLog>();
    if (plcLog_->sizeErrorOwed())
        ztx::MessageBox(QString::fromLatin1(CPlcLog::kSizeErrorText), MB_OK | MB_ICONEXCLAMATION,
                        QString::fromLatin1(CPlcLog::kSizeErrorCaption));
    plc_->setPlcLog(plcLog_.get());
}

void PlantLinks::DeletePlcLog()
{
    plc_->setPlcLog(nullptr);
    plcLog_.reset();
}

void PlantLinks::StopPlcLink()
{
    plc_->Stop();
}

void PlantLinks::CloseCompanionPrograms()
{
    plcHost_->closeStarted();
}

void PlantLinks::InitBoardsAndLinks(QObject* mainWindow)
{
    boardCommands_ = boards_->Start();
    if (app_.EdpmsFlag == 1 && !edpms_) {
        CEdpmsTcp::Services services;
        services.document = [this](int n) { return n >= 1 && n <= kSensors ? app_.SensorDocument[size_t(n)] : nullptr; };
        services.sendMillis = [this](int n) { return edpmsSendMillis_ ? edpmsSendMillis_(n) : 0; };
        services.messageBox = [](const QString& text, const QString& caption, int kind) {
            return MessageBox(text, unsigned(kind), caption);
        };
        edpms_ = std::make_unique<CEdpmsTcp>(std::move(services));
        edpms_->setReceiver(mainWindow);
        edpms_->OnInitDialog();
    }
    if (app_.HostCOMFlag != 0) {
        app_.HostPortOpen = 0;
        for (int n = 1; n <= kRemoteSensors; ++n)
            host_->SetSensorState(n, 0);
        host_->SetLogFlag(app_.HLogFlag);
        host_->SetLogDirSize(quint64(std::max<qint64>(app_.HLogDirSize, 0)));
    }
}

void PlantLinks::CloseEdpmsClient()
{
    if (edpms_)
        edpms_->OnDestroy();
}

void PlantLinks::CloseHostLink() { host_->ClosePort(); }

int PlantLinks::OpenHostPort(int port, int baudRate, int mode) { return host_->Open(port, baudRate, mode); }

void PlantLinks::HostSetSensorUnit(int n, int code) { host_->SetSensorUnit(n, code); }

void PlantLinks::HostSetSensorMasses(int n, const std::array<int, 20>& masses) { host_->SetSensorMasses(n, masses); }

void PlantLinks::ResetBoards() { boards_->Exit(); }

void PlantLinks::SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    if (const auto event = connectionRowEvent(zeroChannels, do0Active, do1Active, statusLevel))
        boards_->Version2Event(*event, app_.SensorDocument[1]);
}

bool PlantLinks::CheckAnalogOutputStart(CPendrixZTXDoc& doc) { return boards_->CheckAnalogOutputStart(doc); }

void PlantLinks::setDialogRunner(std::function<int(QDialog&)> runModal, QWidget* parent)
{
    runModal_ = std::move(runModal);
    dialogParent_ = parent;
}

void PlantLinks::OnAnalogOutSettingInWindow(CPendrixZTXDoc& doc)
{
    AnalogOutCommands{app_, *boards_, runModal_, dialogParent_}.OnAnalogOutSettingInWindow(doc);
}

void PlantLinks::OnAnalogOut2SettingInWindow(CPendrixZTXDoc& doc)
{
    AnalogOutCommands{app_, *boards_, runModal_, dialogParent_}.OnAnalogOut2SettingInWindow(doc);
}

void PlantLinks::OnCommLogSetting()
{
    ztx::OnCommLogSetting({app_, sensorCommLog_ ? sensorCommLog_() : nullptr, host_.get(), edpms_.get(), diskSpace_,
                           runModal_, dialogParent_});
}

void PlantLinks::OnAnalogOutSetting(const CPendrixZTXDoc* activeDoc)
{
    AnalogOutCommands{app_, *boards_, runModal_, dialogParent_}.OnAnalogOutSetting(activeDoc);
}

void PlantLinks::OnAnalogOut2Setting(const CPendrixZTXDoc* activeDoc)
{
    AnalogOutCommands{app_, *boards_, runModal_, dialogParent_}.OnAnalogOut2Setting(activeDoc);
}

} // namespace ztx
