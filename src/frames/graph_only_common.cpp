#include "frames/graph_only_common.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/graph_layout_settings.h"
#include "settings/trend_span_labels.h"
#include "view/y_range_steps.h"

#include <algorithm>

namespace ztx {

namespace {

// The document keeps one Y-scale table: the main graph in the row of its
// value set (index u * 4), the secondary graphs in row 0 (indexes 1 to 3),
// which is where the view reads them.
void takeAxis(CPendrixZTXDoc& doc, int index, int graph, const GraphLayoutSettings& layout,
              const YRangeLimits& limits)
{
    const YAxisScale& from = layout.yAxis[size_t(graph)];
    YAxisEntry& e = doc.yAxis[size_t(index)];
    e = {from.topMantissa, from.topExponent, from.bottomMantissa, from.bottomExponent};
    doc.logScale[size_t(graph)] = layout.log[size_t(graph)];
    clipExponents(e.maxExponent, e.minExponent, limits);
}

int valueSet(int unit)
{
    return unit >= 0 && unit <= 2 ? unit : 0;
}

} // namespace

void applyCommonGraphSettings(const GraphLayoutSettings& layout, CPendrixZTXDoc& doc, AppState& app)
{
    const RecipeRecord& recipe = doc.Recipe;
    doc.hScale = validSpanIndex(layout.spanIndex);

    qint32 sub = 0;
    if ((layout.subData == 1 && recipe.acquireTotalPressure) || (layout.subData == 2 && recipe.acquireAnalog1)
        || (layout.subData == 3 && recipe.acquireAnalog2))
        sub = layout.subData;
    doc.TrendInScan.value[size_t(DataFileDocument::TrendInScanSelector)] = sub;

    const int n = doc.SensorNo();
    const int gauge = doc.gaugeType;
    const int unit = doc.pressureUnit;
    const AnalogInputSetting* analog = n >= 1 && n <= 32 ? &app.sensorSettings[size_t(n)].analogInput : nullptr;
    // The main graph goes into the row of the scan unit; its exponents are
    // limited by the trend unit, whose picture the tile shows.
    takeAxis(doc, valueSet(recipe.unitY) * 4, 0, layout, yRangeLimits(valueSet(recipe.trendUnitY), unit, gauge));
    takeAxis(doc, 1, 1, layout, pressureGraphLimits(unit, gauge));
    takeAxis(doc, 2, 2, layout, pressureGraphLimits(unit, gauge, analog ? analog->ch[0].Type : 0));
    takeAxis(doc, 3, 3, layout, pressureGraphLimits(unit, gauge, analog ? analog->ch[1].Type : 0));

    // The rows stand for m/z 1 to 300 only: a scan range beyond 300 takes
    // no flag or slot of the sub data, host pressure or calculated rows.
    const auto shown = [&](int row) { return layout.channel[size_t(row)].shown; };
    const int first = std::max<int>(1, recipe.scanFirstMass);
    const int last = std::min<int>(300, recipe.scanLastMass);
    for (int m = first; m <= last; ++m)
        doc.TrendInScan.on[size_t(m - first + 1)] = shown(m - 1);
    doc.TrendInScan.on[301] = shown(300);
    doc.TrendInScan.on[304] = shown(301);
    for (int k = 310; k <= 409; ++k)
        doc.TrendInScan.on[size_t(k)] = shown(k);

    TrendGraphColorSlots& colours = app.trendGraphColorSlots;
    const auto take = [&](int slot, int row) {
        colours.color[size_t(slot)] = layout.channel[size_t(row)].color;
        colours.bold[size_t(slot)] = layout.channel[size_t(row)].bold;
    };
    for (int slot = 1; slot <= 300; ++slot)
        take(slot, slot - 1);
    take(301, 300);
    take(304, 301);
    for (int slot = 309; slot <= 409; ++slot)
        take(slot, slot);
}

} // namespace ztx
