#include "settings/trend_span_labels.h"

#include <initializer_list>

namespace ztx {

TrendSpanLabelTable makeTrendSpanLabels()
{
    static const std::initializer_list<const char*> rows[kTrendSpans] = {
        {"10sec", "20sec", "30sec"},
        {"15sec", "30sec", "45sec", "60sec"},
        {".5min", "1min", "1.5min", "2min"},
        {"1min", "2min", "3min", "4min", "5min"},
        {"2min", "4min", "6min", "8min", "10min"},
        {"5min", "10min", "15min"},
        {"10min", "20min", "30min"},
        {"15min", "30min", "45min", "60min"},
        {".5h", "1h", "1.5h", "2h"},
        {"1h", "2h", "3h", "4h", "5h"},
        {"2h", "4h", "6h", "8h", "10h"},
        {"6h", "12h", "18h", "24h"},
        {"1d", "2d", "3d"},
        {"1d", "2d", "3d", "4d", "5d", "6d", "7d"},
        {},
        {},
        {},
        {},
    };
    TrendSpanLabelTable table{};
    for (int r = 0; r < kTrendSpans; ++r) {
        int c = 0;
        for (const char* label : rows[r])
            table[size_t(r)][size_t(c++)] = label;
    }
    return table;
}

} // namespace ztx
