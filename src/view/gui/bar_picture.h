// The bar part of the trend 2-graph: one bar per selected channel and
// signal with the values of the record the trend part chose, the recipe's
// threshold levels across the bars, the grid over them, and the labels
// under the bars on the window.
#pragma once

#include <QFont>
#include <QRect>

#include <array>
#include <span>

class CPendrixZTXDoc;

namespace ztx {

class GdiPainter;
struct AppState;
struct GraphPenSet;

struct BarPartInput
{
    const CPendrixZTXDoc* doc = nullptr;
    const AppState* app = nullptr;
    const GraphPenSet* pens = nullptr;
    QRect barPart;          // picture coordinates
    float unitWidth = 0.0f; // bw; 0 without a bar
    int paintBottom = 0;    // B
    int graphWidth = 0;
    std::array<float, 5> origin{};
    std::array<float, 5> scale{};
    std::span<const int> yGrid;
    int cursorIndex = 0; // the record the trend part chose
};

// The bar signals of a window in bar order (1..20 channels, 21 T.P., 22
// and 23 the analog inputs), each with its value slot in the records.
struct BarSignal
{
    int id = 0;
    int slot = -1;
};
std::vector<BarSignal> barSignals(const CPendrixZTXDoc& doc);

// The part's fill, bars, levels, grid and frame, in the picture.
void drawTrendBarPart(GdiPainter& mem, const BarPartInput& in);

// The labels under the bars, on the window, in `font` (flat) or
// `vertical` (upright), or none when the bars are too narrow.
void drawTrendBarLabels(GdiPainter& dc, const BarPartInput& in, const QFont& font, const QFont& vertical,
                        int graphLeft, int graphBottom);

} // namespace ztx
