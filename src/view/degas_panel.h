// The changing texts of the degas panel: the clock, the scheduled end, the
// elapsed and remaining time and the emission current with the power. Pure
// arithmetic on the run's times, so the panel can be checked without a
// window; the view writes them at their places.
#pragma once

#include "platform/clock.h"

#include <QString>

namespace ztx {

struct DegasPanelInput
{
    CTime now;
    qint64 runStart = 0;     // 0 while no degassing run is going
    qint64 duration = 0;     // s
    float emissionCurrent = 0.0f; // mA, of the last degas status reply
    int power = 0;           // %
};

struct DegasPanelTexts
{
    QString clock;     // (10, 80)
    QString end;       // (200, 40)
    QString elapsed;   // (100, 200)
    QString current;   // (200, 200)
    QString remaining; // (200, 120), large font
};

// The emission current is only shown once the power has settled: not in the
// first and last 30 seconds of a run (its reply then reads the ramp).
DegasPanelTexts degasPanelTexts(const DegasPanelInput& in);

// "%I64d:%02d:%02d" of a count of seconds; below 0 it reads "0:00:00".
QString degasRemainingText(qint64 seconds);

} // namespace ztx
