#include "interfaces/plc_interface.h"

#include "settings/app_state.h"

CPLCinterface::CPLCinterface(ztx::AppState& app) : app_(app) {}

CPLCinterface::~CPLCinterface()
{
    Stop();
}

void CPLCinterface::InitThreadProc() {}

void CPLCinterface::Stop() {}

void CPLCinterface::SetSensorStatus(int n, int type, int set, int reason)
{
    if (ztx::AlarmLog* log = alarmLog_.load())
        log->WriteSensorAlarm(n, type, set, reason);
}
