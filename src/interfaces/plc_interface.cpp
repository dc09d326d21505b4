#include "interfaces/plc_interface.h"

#include "settings/app_state.h"

CPLCinterface::CPLCinterface(ztx::AppState& app) : app_(app) {}

CPLCinterface::~CPLCinterface()
{
    Stop();
}

void CPLCinterface::InitThreadProc() {}

void CPLCinterface::Stop() {}
