// The editing rules of the "Setting Layout" dialog on a copy of the
// graph-only layout: the grid set anew, a cell dragged onto another, a
// sensor placed by hand, the order check of a Y axis and the texts of the
// dialog's lists.
#pragma once

#include "settings/graph_layout_settings.h"

#include <QByteArray>
#include <QString>

namespace ztx {

struct GasNameTable;

// "Set": X x Y of 1 to 32 gives sensors 1..X*Y their cells row by row and
// hides the rest (column and row 0); false, and nothing changed, otherwise.
bool setLayoutGrid(GraphLayoutSettings& s, int columns, int rows);

// A shown cell dropped at (column, row): a shown sensor already there takes
// the dropped sensor's old cell. False, and nothing changed, when the cell
// lies outside the grid.
bool moveLayoutCell(GraphLayoutSettings& s, int sensor, int column, int row);

// "Layout Set": the sensor's cell and shown flag as entered; when it is
// shown, a shown sensor already at that cell takes its old one.
void placeLayoutSensor(GraphLayoutSettings& s, int sensor, int column, int row, bool shown);

// The top of an axis lies above its bottom: a larger exponent, or the same
// exponent and a larger mantissa.
bool axisTopAboveBottom(const YAxisScale& axis);

// The refusal of OK when the partial-pressure axis, or the axis of the
// chosen sub data, is upside down; empty when both are in order.
QString layoutAxisOrderMessage(const GraphLayoutSettings& s, int subData);

// "Sensor%2d %-15s %3d %3d %4s %4s": number, chamber name, column, row,
// shown and connected as "On " or "Off".
QByteArray layoutListLine(int sensor, const QByteArray& chamber, const GraphLayoutCell& cell, bool connected);

// The channel rows: 0..299 the gas names of m/z 1..300, 300 "SubData",
// 301 "TP fromHost", 302..309 "Reserve", 310..409 "Calc1".."Calc100".
QByteArray layoutChannelName(int row, const GasNameTable& gases);

} // namespace ztx
