// The analyser protection: for up to 20 mass numbers an ion-current warning
// level per collector and a limit on the ion charge accumulated while
// measuring, checked on every received frame.
#pragma once

#include "datafiles/data_file_document.h"

#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ztx {

inline constexpr int kProtectionRows = 20;

struct AnalyserProtectionSwitches
{
    qint32 scanWatch = 1;
    qint32 trendWatch = 0;
    qint32 warningEnable = 1;
    qint32 stopEnable = 1;
};

// What the check remembers between frames.
struct AnalyserProtectionState
{
    std::array<double, kProtectionRows> previousCurrent{};
    double previousTime = 0;
    bool havePrevious = false;
    std::array<qint32, kProtectionRows> warning{};
    std::array<qint32, kProtectionRows> stop{};
    std::vector<int> shownWarnings; // rows of the warning window last shown
    void clear() { *this = AnalyserProtectionState{}; }
    // The next frame takes no integral step; the warning and stop states stay.
    void forgetPreviousFrame()
    {
        previousCurrent.fill(0);
        previousTime = 0;
        havePrevious = false;
    }
};

struct ProtectionEvent
{
    int row = 0;   // 1..20
    int level = 4; // 4 warning value, 5 integral value
    int set = 1;
    float value = 0;
};

struct ProtectionOutcome
{
    std::vector<ProtectionEvent> events;
    bool showWarnings = false;  // the set of rows in warning changed and is not empty
    bool closeWarnings = false; // no row is in warning (any more)
    std::vector<int> warningRows;
    std::vector<int> stopRows; // not empty: the measurement stops
};

// One frame at time `t` (s). `currentAt` gives the ion current (A) of a mass
// number of the frame, nothing when the frame does not carry that mass. The
// measurement integral of each row grows by (t - t')(I + I')/2.
ProtectionOutcome checkAnalyserProtection(std::array<AnalyserProtectionRow, kProtectionRows>& rows,
                                          const AnalyserProtectionSwitches& switches, bool faradayCup, double t,
                                          const std::function<std::optional<double>(int mass)>& currentAt,
                                          AnalyserProtectionState& state);

} // namespace ztx
