#include "app/gui/alarm_log_host.h"

#include "alarms/alarm_log.h"
#include "alarms/gui/alarm_windows.h"
#include "app/gui/pendrix_ztx_app.h"
#include "interfaces/gui/plant_links.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"

namespace ztx {

AlarmLogHost::AlarmLogHost(CPendrixZTXApp& app, PlantLinks* plant) : app_(app), plant_(plant)
{
    app_.hooks.createAlarmLog = [this] { CreateAlarmLog(); };
    app_.hooks.deleteAlarmLog = [this] { DeleteAlarmLog(); };
}

AlarmLogHost::~AlarmLogHost()
{
    DeleteAlarmLog();
    app_.hooks.createAlarmLog = nullptr;
    app_.hooks.deleteAlarmLog = nullptr;
}

void AlarmLogHost::CreateAlarmLog()
{
    if (log_)
        return;
    const auto sizeErrorBox = [](const QString& text, const QString& caption) {
        ztx::MessageBox(text, MB_OK, caption);
    };
    // A file problem reaches the status bar through the write-failure reports.
    log_ = std::make_unique<CLog>(CLog::kAlarmLogKind, app_, sizeErrorBox);
    app_.setAlarmLog(log_.get());
    if (MainFrameServices* frame = app_.mainFrame())
        if (AlarmWindows* windows = frame->alarmWindows())
            windows->attachLog(log_.get());
    if (plant_)
        plant_->setAlarmLog(log_.get());
}

void AlarmLogHost::DeleteAlarmLog()
{
    if (!log_)
        return;
    if (plant_)
        plant_->setAlarmLog(nullptr);
    // Documents still open (their connections close later) keep no pointer
    // to the log that goes.
    for (CPendrixZTXDoc* doc : app_.SensorDocument) {
        if (doc && doc->neighbours().log == log_.get()) {
            DocumentNeighbours nb = doc->neighbours();
            nb.log = nullptr;
            doc->setNeighbours(nb);
        }
    }
    app_.setAlarmLog(nullptr);
    log_.reset();
}

} // namespace ztx
