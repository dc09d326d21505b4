// The common graph settings of the graph-only layout, applied to one sensor
// window's document when the layout places it: the time span, the sub data
// of the trend-in-scan picture, the four Y axes with their exponents kept
// where the Y-range buttons may go, the trend-in-scan channels and the
// program's trend-line colours and bold flags.
#pragma once

class CPendrixZTXDoc;

namespace ztx {

struct AppState;
struct GraphLayoutSettings;

void applyCommonGraphSettings(const GraphLayoutSettings& layout, CPendrixZTXDoc& doc, AppState& app);

} // namespace ztx
