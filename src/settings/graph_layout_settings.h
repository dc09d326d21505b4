// `GraphLayoutSettings`: the graph-only grid of the sensor windows and its
// common graph settings, kept in Graph_Layout.INI in the program folder.
#pragma once

#include "settings/profile_settings.h"

#include <QRect>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

inline constexpr int kLayoutChannelRows = 410;

struct GraphLayoutCell
{
    qint32 column = 1; // 1..X
    qint32 row = 1;    // 1..Y
    qint32 shown = 1;
};

struct GraphLayoutChannel
{
    qint32 shown = 0;
    qint32 bold = 0;
    COLORREF color = 0;
};

struct GraphLayoutSettings
{
    qint32 columns = 8;                                 // X
    qint32 rows = 4;                                    // Y
    std::array<GraphLayoutCell, kSensorSlots> sensor{}; // 1..32
    qint32 commonSet = 0;
    qint32 spanIndex = 0; // 0..17
    qint32 subData = 0;   // 0 none, 1 TP, 2 Ana1, 3 Ana2
    // Graphs 0 partial pressure, 1 TP, 2 Ana1, 3 Ana2.
    std::array<YAxisScale, 4> yAxis{};
    std::array<qint32, 4> log{};
    std::array<GraphLayoutChannel, kLayoutChannelRows> channel{};
};

// The layout when the file holds nothing: sensors 1..32 fill an 8 x 4 grid
// row by row.
GraphLayoutSettings defaultGraphLayout();

// Reads MATRIX first (the per-sensor defaults depend on X). A grid of more
// than 32 or fewer than 1 cells, cells outside the grid and values outside
// the dialog's ranges take their defaults.
GraphLayoutSettings readGraphLayout(const PrivateProfileFile& ini);

// The file's keys in the order they are written: MATRIX, then per sensor
// DispEnable, X, Y, then COMMON with the 410 channel rows last. Keys the
// file holds already keep their place; the rest of the file stays.
void putGraphLayout(const GraphLayoutSettings& s, PrivateProfileFile& ini);
// Writes the layout into the file at path as a whole-file replace. False
// with the reason when the file cannot be read or written; the old file then
// stays as it was.
bool writeGraphLayout(const GraphLayoutSettings& s, const QString& path, QString* error = nullptr);

// The cell of sensor n in a client of that size: width div X, height div Y,
// at least one pixel each way, whatever the grid.
QRect graphOnlyCell(const GraphLayoutSettings& s, int n, int clientWidth, int clientHeight);

QString graphLayoutFilePath();

} // namespace ztx
