// Where an alarm threshold of the recipe lies on a graph: on the window
// (the level lines of the trend bar graph) and on a printout. Channels
// 1..20 are Ch1..Ch20 on the main axis; 21 is the total pressure, which has
// no threshold; from 22 on the threshold row is channel - offset (with
// offset 1, channels 22 and 23 are Ratio1 and Ratio2) on the secondary axis
// of graph channel - 20.
#pragma once

#include <span>

class CPendrixZTXDoc;

namespace ztx {

// y on the window for level `level` (0 Error Low .. 3 Error High) of
// `channel`, value set `valueSet`, on a graph whose bottom line is
// `bottom`; origins and scales are those of graphs 0..3. Channel 21 and
// what has no threshold give 0 (no line). A value of 0 (or less) on a log
// axis lies on the bottom line; every result is clamped to 2..bottom.
int ValueToY(const CPendrixZTXDoc& doc, int channel, int level, int offset, int bottom, float mainOrigin,
             float mainScale, std::span<const float> origins, std::span<const float> scales, int valueSet);

// The same level in printer units between the printout's graph `bottom`
// and `top` (top above bottom), mapped through the document's Y scale
// limits and clipped to bottom..top. Channel 21 gives 0.
int ValueToYPrint(const CPendrixZTXDoc& doc, int channel, int level, int offset, int valueSet, int top, int bottom);

} // namespace ztx
