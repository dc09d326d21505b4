// `CPLCinterface`: the PLC link. One object lives for the whole run and is
// every sensor document's `plc` neighbour, also when no PLC option is set,
// because a device alarm always reaches the alarm log through it.
#pragma once

#include "measure/document_neighbours.h"

#include <atomic>

namespace ztx {
struct AppState;
}

class CPLCinterface : public ztx::PlcLink
{
public:
    explicit CPLCinterface(ztx::AppState& app);
    ~CPLCinterface() override;
    CPLCinterface(const CPLCinterface&) = delete;
    CPLCinterface& operator=(const CPLCinterface&) = delete;

    // The start-up of the link on a thread of its own; a second call does nothing.
    void InitThreadProc();
    // The end of the run: the threads stop and are joined.
    void Stop();

    // The alarm log every device alarm goes to first (not owned).
    void setAlarmLog(ztx::AlarmLog* log) { alarmLog_.store(log); }
    // The device alarm is logged; the plant status bit follows with the link.
    void SetSensorStatus(int n, int type, int set, int reason) override;

private:
    ztx::AppState& app_;
    // Read by the sensor-exchange workers.
    std::atomic<ztx::AlarmLog*> alarmLog_{nullptr};
};
