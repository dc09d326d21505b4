#include "measure/run_timers.h"

namespace ztx {

const std::vector<int>& SensorWindowTimerIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all{
            IDT_SCAN,         IDT_TREND,        IDT_ANALOG,          IDT_CALIB,        IDT_DEGAS_STEP,
            IDT_STATUS_WATCH, IDT_TREND_CYCLE2, IDT_SEMADJ_STATE,    IDT_TREND_SETTLE, IDT_REMOTE_POLL,
            IDT_WAIT_DIALOG1, IDT_STOP_NOTICE,  IDT_AUTO_MASS_CALIB, IDT_ON_TIME,      IDT_CHAMBER_LINE};
        for (int id = IDT_INSPECT_FIRST; id <= IDT_INSPECT_LAST; ++id)
            all.push_back(id);
        return all;
    }();
    return ids;
}

} // namespace ztx
