// The alarm log as the running program holds it: the one `CLog` (kind 2),
// made at the start-up's "alarm-log" step (after the main frame, whose
// alarm windows become its sink) and deleted at "alarm-log-delete". Every
// device alarm reaches it through the PLC link, every pressure alarm
// through the documents of the connected sensors.
#pragma once

#include <memory>

class CLog;
class CPendrixZTXApp;

namespace ztx {

class PlantLinks;

class AlarmLogHost
{
public:
    // Installs the hooks "createAlarmLog" and "deleteAlarmLog"; the plant
    // links, when given, outlive the host.
    explicit AlarmLogHost(CPendrixZTXApp& app, PlantLinks* plant = nullptr);
    // Removes the hooks; a log still there goes.
    ~AlarmLogHost();
    AlarmLogHost(const AlarmLogHost&) = delete;
    AlarmLogHost& operator=(const AlarmLogHost&) = delete;

    CLog* log() const { return log_.get(); }

    void CreateAlarmLog();
    void DeleteAlarmLog();

private:
    CPendrixZTXApp& app_;
    PlantLinks* plant_;
    std::unique_ptr<CLog> log_;
};

} // namespace ztx
