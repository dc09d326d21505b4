// The timers of a sensor window and the rule every tick follows while the
// sensor's link is busy.
//
// A tick first kills its timer. While a data or degas request still waits for
// its reply, or the status check runs, a tick sends nothing: it only arms its
// timer again a little later and returns, so no request is stacked on one the
// sensor has not answered yet. The poll timers come back after 40 ms, so the
// next sample follows the late reply closely instead of a whole period later;
// the other timers after 100 ms. The on-time jobs also wait while this thread
// is inside a synchronous exchange with the sensor (a tick fired from the
// events that exchange pumps), as their hour-meter request is synchronous too.
// The remote polling timer has no such rule: its gauge request has a pending
// flag of its own.
#pragma once

#include "measure/measure_codes.h"

#include <vector>

namespace ztx {

// The timers of the inspection procedures, one per procedure.
inline constexpr int IDT_INSPECT_FIRST = 101;
inline constexpr int IDT_INSPECT_LAST = 116;

// Periods the table fixes (ms).
inline constexpr int kBusyRearmOtherMs = 100;
inline constexpr int kStatusWatchMs = 1000;
// A status check put off because an exchange with the sensor was under way.
inline constexpr int kStatusCheckRetryMs = 100;
inline constexpr int kRemotePollMs = 1000;
inline constexpr int kSemAdjStateMs = 1000;
inline constexpr int kAcknowledgePollMs = 100;
inline constexpr int kAutoMassCalibStartMs = 1000;
inline constexpr int kOnTimeJobsMs = 1000;
inline constexpr int kChamberLineMs = 1000;
// The settle wait of a calibration run before its first request.
inline constexpr int kCalibrationSettleMs = 2000;
// The trend-hold lasts the settle time and this much longer.
inline constexpr int kTrendSettleExtraMs = 2000;

// The data request timers of Scan, Trend, Analog and Calibration.
constexpr bool IsPollTimer(int id)
{
    return id >= IDT_SCAN && id <= IDT_CALIB;
}

constexpr bool IsInspectionTimer(int id)
{
    return id >= IDT_INSPECT_FIRST && id <= IDT_INSPECT_LAST;
}

// How soon a tick that found the link busy comes again (ms); 0 for the
// remote polling timer, which ignores the busy flags.
constexpr int BusyRearmMs(int id)
{
    if (id == IDT_REMOTE_POLL)
        return 0;
    return IsPollTimer(id) ? kBusyRearmMs : kBusyRearmOtherMs;
}

// Every timer id a sensor window arms, in ascending order.
const std::vector<int>& SensorWindowTimerIds();

} // namespace ztx
