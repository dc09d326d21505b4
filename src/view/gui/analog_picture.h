// The analog sweep picture: the shown part of the sweep as bars (Bar), the
// latest frame's points while measuring (Measure), the mass-calibration
// points with their mass numbers (Calibrate) and the cursor point (Cursor),
// over the grid and inside the sunken edge, with the graph-only status line.
// The numeric panel (clock, elapsed time, cursor DAC, mass and current) goes
// straight onto the window surface in the left margin.
#pragma once

#include "platform/clock.h"
#include "view/analog_sweep.h"
#include "view/axis_scales.h"
#include "view/graph_geometry.h"
#include "view/gui/value_panel.h"

class CPendrixZTXDoc;
class QImage;

namespace ztx {

struct AppState;
struct GraphPenSet;

struct AnalogPictureInput
{
    CPendrixZTXDoc* doc = nullptr; // the stop-time repair writes it
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    GraphGeometry geometry;
    const YAxisScales* yScales = nullptr;
    const MassAxisScale* massScale = nullptr;
    QImage* surface = nullptr;
    QImage* picture = nullptr;
    PanelStyle style;
    int clientWidth = 0;
    bool graphOnly = false;
    CTime now;
    int maximumMass = kAnalogMassLimit;
};

// The DAC table D[0..400] of the document's mass calibration.
std::array<int, kDacTableSize> documentDacTable(const CPendrixZTXDoc& doc);

void drawAnalogPicture(const AnalogPictureInput& in);

} // namespace ztx
