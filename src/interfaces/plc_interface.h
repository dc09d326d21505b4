// `CPLCinterface`: the PLC link. One object lives for the whole run and is
// every sensor document's `plc` neighbour, also when no PLC option is set,
// because a device alarm always reaches the alarm log through it.
#pragma once

#include "measure/document_neighbours.h"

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

private:
    ztx::AppState& app_;
};
