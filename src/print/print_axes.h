// The axes of a printout: the value mapping of a Y row, the main Y axis on
// the graph's left edge and the secondary axes right of it (the scan gauge
// with its value bar, the trend axis).
#pragma once

#include "datafiles/data_file_document.h"
#include "print/print_page.h"

namespace ztx {

// A row of the Y scale table mapped onto T..B of the graph.
struct PrintYMap
{
    bool log = false;
    bool valid = false; // a scale that can place values at all
    float lo = 0.0f;
    double hi = 0.0;
    float scale = 0.0f; // logical units per unit (per decade on a log axis)
    int T = 0, B = 0;
    YAxisEntry row{};

    static PrintYMap of(const YAxisEntry& row, bool log, int T, int B);
    // The unclamped y; a value without a place (NaN, 0 or less on a log
    // axis, or no scale) gives B.
    float y(double v) const;
    // y held to B..T and truncated.
    int clamped(double v) const;
    // The height above B, held to 0..T - B; 0 for a value without a place.
    int height(double v) const;
};

// Row `index` of the document's Y table (0 when outside) and the log flag of graph g.
YAxisEntry printRow(const CPendrixZTXDoc& doc, int index);
bool printLog(const CPendrixZTXDoc& doc, int graph);
PrintYMap printMapOf(const PrintContext& c, int rowIndex, int graph);

// The main axis at PrintGraph.left; fills PrintGridY.
void PrintYAxis(PrintContext& c);
// The scan gauge of secondary signal i (1 T.P., 2 Ana1, 3 Ana2) at
// PrintGraph.right + offset with a bar up to `value`.
void PrintScanSubAxis(PrintContext& c, int index, int offset, float value);
// The trend's secondary axis of signal i at PrintGraph.right + offset.
void PrintTrendSubAxis(PrintContext& c, int index, int offset);

} // namespace ztx
