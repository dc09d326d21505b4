// The lines of a Scan window's peak trend, which the screen and the printed
// page both draw: the chosen peaks inside the recipe's measured range, the
// secondary signal where the recipe measures it, the host's chamber pressure
// and the calculated channels.
#pragma once

#include <vector>

class CPendrixZTXDoc;

namespace ztx {

// One line of the peak trend: its colour slot (1..409) and the value of a
// record it draws.
struct PeakLine
{
    int slot = 0;
    int graph = 0; // the axis: 0 main, 1 T.P., 2 and 3 the analog inputs
    int valueIndex = -1; // index into the record's values, or
    int calcChannel = -1; // 0..99 a calculated channel,
    bool chamberPressure = false; // or the host's chamber pressure
};
// The lines a Scan window's peak trend draws, in drawing order.
std::vector<PeakLine> peakTrendLines(const CPendrixZTXDoc& doc);

} // namespace ztx
