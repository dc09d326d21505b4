#include "settings/graph_layout_settings.h"

#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "platform/value_text.h"

#include <QList>

#include <algorithm>

namespace ztx {

namespace {

constexpr YAxisScale kLayoutAxisDefaults[4] = {{1, 5, 1, -15}, {1, 5, 1, -15}, {1, -1, 1, -10}, {1, -1, 1, -10}};
constexpr const char* kAxisNames[4] = {"PARTIAL", "TP", "ANA1", "ANA2"};
constexpr const char* kLogKeys[4] = {"LOG", "LOG_TP", "LOG_ANA1", "LOG_ANA2"};

void placeRowByRow(GraphLayoutSettings& s)
{
    for (int n = 1; n <= kSensors; ++n) {
        s.sensor[size_t(n)].column = (n - 1) % s.columns + 1;
        s.sensor[size_t(n)].row = (n - 1) / s.columns + 1;
        s.sensor[size_t(n)].shown = 1;
    }
}

qint32 ranged(const PrivateProfileFile& ini, QByteArrayView section, QByteArrayView key, qint32 def, qint32 low,
              qint32 high)
{
    const qint32 v = ini.getInt(section, key, def);
    return v < low || v > high ? def : v;
}

} // namespace

GraphLayoutSettings defaultGraphLayout()
{
    GraphLayoutSettings s;
    placeRowByRow(s);
    for (int g = 0; g < 4; ++g)
        s.yAxis[size_t(g)] = kLayoutAxisDefaults[g];
    for (int r = 0; r < kLayoutChannelRows; ++r)
        s.channel[size_t(r)] = {0, 0, defaultChannelColor(r % 20 + 1)};
    return s;
}

GraphLayoutSettings readGraphLayout(const PrivateProfileFile& ini)
{
    GraphLayoutSettings s = defaultGraphLayout();
    const qint32 x = ini.getInt("MATRIX", "X", 8);
    const qint32 y = ini.getInt("MATRIX", "Y", 4);
    if (x >= 1 && y >= 1 && qint64(x) * y <= kSensors) {
        s.columns = x;
        s.rows = y;
    }
    placeRowByRow(s);
    for (int n = 1; n <= kSensors; ++n) {
        const QByteArray section = "SENSOR" + QByteArray::number(n);
        GraphLayoutCell& cell = s.sensor[size_t(n)];
        cell.shown = ini.getInt(section, "DispEnable", 1) != 0 ? 1 : 0;
        cell.column = ranged(ini, section, "X", cell.column, 1, s.columns);
        cell.row = ranged(ini, section, "Y", cell.row, 1, s.rows);
        // With fewer than 32 cells the sensors beyond the grid are not placed.
        if (cell.row > s.rows)
            cell.shown = 0;
    }

    s.commonSet = ini.getInt("COMMON", "COMMON_SET", 0) != 0 ? 1 : 0;
    s.spanIndex = ranged(ini, "COMMON", "H_SCALE", 0, 0, 17);
    s.subData = ranged(ini, "COMMON", "SUB_DATA", 0, 0, 3);
    for (int g = 0; g < 4; ++g) {
        const QByteArray name = kAxisNames[g];
        const YAxisScale& d = kLayoutAxisDefaults[g];
        YAxisScale& a = s.yAxis[size_t(g)];
        a.bottomMantissa = ranged(ini, "COMMON", "BOTTOM_" + name + "_1", d.bottomMantissa, 1, 9);
        a.bottomExponent = ranged(ini, "COMMON", "BOTTOM_" + name + "_2", d.bottomExponent, -15, 5);
        a.topMantissa = ranged(ini, "COMMON", "TOP_" + name + "_1", d.topMantissa, 1, 9);
        a.topExponent = ranged(ini, "COMMON", "TOP_" + name + "_2", d.topExponent, -15, 5);
        s.log[size_t(g)] = ini.getInt("COMMON", kLogKeys[g], 0) != 0 ? 1 : 0;
    }
    for (int r = 0; r < kLayoutChannelRows; ++r) {
        const QByteArray text = ini.getString("COMMON", "LAYOUT_DISP" + QByteArray::number(r), "", 64);
        const QList<QByteArray> parts = text.simplified().split(' ');
        if (parts.size() < 3)
            continue;
        GraphLayoutChannel& c = s.channel[size_t(r)];
        c.shown = textToInt64(parts[0]) != 0 ? 1 : 0;
        c.bold = textToInt64(parts[1]) != 0 ? 1 : 0;
        c.color = COLORREF(textToInt64(parts[2]) & 0xffffffff);
    }
    return s;
}

void putGraphLayout(const GraphLayoutSettings& s, PrivateProfileFile& ini)
{
    const auto num = [](qint64 v) { return QByteArray::number(v); };
    ini.setStrings("MATRIX", {{"X", num(s.columns)}, {"Y", num(s.rows)}});
    for (int n = 1; n <= kSensors; ++n) {
        const GraphLayoutCell& cell = s.sensor[size_t(n)];
        ini.setStrings("SENSOR" + num(n),
                       {{"DispEnable", num(cell.shown)}, {"X", num(cell.column)}, {"Y", num(cell.row)}});
    }
    std::vector<std::pair<QByteArray, QByteArray>> common;
    common.reserve(3 + 16 + 4 + kLayoutChannelRows);
    common.push_back({"COMMON_SET", num(s.commonSet)});
    common.push_back({"H_SCALE", num(s.spanIndex)});
    common.push_back({"SUB_DATA", num(s.subData)});
    for (int g = 0; g < 4; ++g) {
        const QByteArray name = kAxisNames[g];
        const YAxisScale& a = s.yAxis[size_t(g)];
        common.push_back({"BOTTOM_" + name + "_1", num(a.bottomMantissa)});
        common.push_back({"BOTTOM_" + name + "_2", num(a.bottomExponent)});
        common.push_back({"TOP_" + name + "_1", num(a.topMantissa)});
        common.push_back({"TOP_" + name + "_2", num(a.topExponent)});
    }
    for (int g = 0; g < 4; ++g)
        common.push_back({kLogKeys[g], num(s.log[size_t(g)])});
    for (int r = 0; r < kLayoutChannelRows; ++r) {
        const GraphLayoutChannel& c = s.channel[size_t(r)];
        common.push_back({"LAYOUT_DISP" + num(r), num(c.shown) + ' ' + num(c.bold) + ' ' + num(qint64(c.color))});
    }
    ini.setStrings("COMMON", common);
}

bool writeGraphLayout(const GraphLayoutSettings& s, const QString& path, QString* error)
{
    return changePrivateProfileFile(path, [&s](PrivateProfileFile& ini) { putGraphLayout(s, ini); }, error);
}

QRect graphOnlyCell(const GraphLayoutSettings& s, int n, int clientWidth, int clientHeight)
{
    const int width = std::max(1, clientWidth / std::max(1, s.columns));
    const int height = std::max(1, clientHeight / std::max(1, s.rows));
    const GraphLayoutCell& cell = s.sensor[size_t(std::clamp(n, 1, kSensors))];
    return {width * (std::max(1, cell.column) - 1), height * (std::max(1, cell.row) - 1), width, height};
}

QString graphLayoutFilePath()
{
    return programFile(QStringLiteral("Graph_Layout.INI"));
}

} // namespace ztx
