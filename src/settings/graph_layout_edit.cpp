#include "settings/graph_layout_edit.h"

#include "settings/gas_tables.h"

#include <cstdio>

namespace ztx {

namespace {

// The shown sensor other than `sensor` that sits at (column, row); 0 when none.
int shownSensorAt(const GraphLayoutSettings& s, int sensor, int column, int row)
{
    for (int k = 1; k <= kSensors; ++k) {
        const GraphLayoutCell& c = s.sensor[size_t(k)];
        if (k != sensor && c.shown && c.column == column && c.row == row)
            return k;
    }
    return 0;
}

void takeCell(GraphLayoutSettings& s, int sensor, int column, int row)
{
    GraphLayoutCell& c = s.sensor[size_t(sensor)];
    if (const int other = shownSensorAt(s, sensor, column, row)) {
        s.sensor[size_t(other)].column = c.column;
        s.sensor[size_t(other)].row = c.row;
    }
    c.column = column;
    c.row = row;
}

} // namespace

bool setLayoutGrid(GraphLayoutSettings& s, int columns, int rows)
{
    if (columns < 1 || rows < 1 || columns * rows > kSensors)
        return false;
    s.columns = columns;
    s.rows = rows;
    for (int n = 1; n <= kSensors; ++n) {
        GraphLayoutCell& c = s.sensor[size_t(n)];
        if (n <= columns * rows)
            c = {(n - 1) % columns + 1, (n - 1) / columns + 1, 1};
        else
            c = {0, 0, 0};
    }
    return true;
}

bool moveLayoutCell(GraphLayoutSettings& s, int sensor, int column, int row)
{
    if (sensor < 1 || sensor > kSensors || column < 1 || column > s.columns || row < 1 || row > s.rows)
        return false;
    takeCell(s, sensor, column, row);
    return true;
}

void placeLayoutSensor(GraphLayoutSettings& s, int sensor, int column, int row, bool shown)
{
    if (sensor < 1 || sensor > kSensors)
        return;
    if (shown)
        takeCell(s, sensor, column, row);
    GraphLayoutCell& c = s.sensor[size_t(sensor)];
    c.column = column;
    c.row = row;
    c.shown = shown ? 1 : 0;
}

bool axisTopAboveBottom(const YAxisScale& a)
{
    return a.topExponent > a.bottomExponent
           || (a.topExponent == a.bottomExponent && a.topMantissa > a.bottomMantissa);
}

QString layoutAxisOrderMessage(const GraphLayoutSettings& s, int subData)
{
    static const char* const kGraphs[4] = {"(Purtial Press)", "(TP)", " (Ana1)", "(Ana2)"};
    const auto refusal = [](int g) {
        return QStringLiteral("Enter [Max of y Axis] larger than [Min of y Axis]. ") + QLatin1String(kGraphs[g]);
    };
    if (!axisTopAboveBottom(s.yAxis[0]))
        return refusal(0);
    if (subData >= 1 && subData <= 3 && !axisTopAboveBottom(s.yAxis[size_t(subData)]))
        return refusal(subData);
    return {};
}

QByteArray layoutListLine(int sensor, const QByteArray& chamber, const GraphLayoutCell& cell, bool connected)
{
    char line[128];
    std::snprintf(line, sizeof line, "Sensor%2d %-15s %3d %3d %4s %4s", sensor, chamber.constData(), cell.column,
                  cell.row, cell.shown ? "On " : "Off", connected ? "On " : "Off");
    return line;
}

QByteArray layoutChannelName(int row, const GasNameTable& gases)
{
    if (row >= 0 && row < 300)
        return gases.name(row + 1);
    if (row == 300)
        return "SubData";
    if (row == 301)
        return "TP fromHost";
    if (row >= 302 && row <= 309)
        return "Reserve";
    return "Calc" + QByteArray::number(row - 309);
}

} // namespace ztx
