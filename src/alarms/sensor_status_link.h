// The PLC link as far as the alarm log needs it before the plant link
// exists: `SetSensorStatus` logs the device alarm and sets no plant bit.
// Every document of a connected sensor gets one, so the device alarms of the
// command layer, the run control and the document reach the log.
#pragma once

#include "measure/document_neighbours.h"

class CLog;

namespace ztx {

class StatusOnlyPlcLink : public PlcLink
{
public:
    explicit StatusOnlyPlcLink(CLog& log) : log_(log) {}

    void SetSensorStatus(int sensor, int code, int set, int reason) override;

private:
    CLog& log_;
};

} // namespace ztx
