// The document's copy of its running recipe as the data files see it: the
// 44,860-byte recipe record, byte for byte, with typed access at the record's
// own offsets. Kept as raw bytes so that every byte the files do not touch
// (the unnamed ones included) survives a load unchanged.
#pragma once

#include <QtGlobal>

#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace ztx {

inline constexpr int RecipeRecordSize = 44860;
using RecipeImage = std::array<char, RecipeRecordSize>;

static_assert(std::endian::native == std::endian::little, "the recipe image is little-endian and is accessed in place");

template <class T>
T recipeGet(const RecipeImage& r, int offset)
{
    static_assert(std::is_trivially_copyable_v<T>);
    T v;
    std::memcpy(&v, r.data() + offset, sizeof(T));
    return v;
}

template <class T>
void recipeSet(RecipeImage& r, int offset, T v)
{
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(r.data() + offset, &v, sizeof(T));
}

// Offsets inside the recipe record that the data files read or write.
namespace rcp {
inline constexpr int Name = 0; // char[44]
inline constexpr int NameBytes = 44;
inline constexpr int NameKeptOnRead = 40;  // a file's recipe name fills at most this much
inline constexpr int Mode = 49;            // int8
inline constexpr int IonVoltage = 50;      // uint8
inline constexpr int Speed = 51;           // int8
inline constexpr int ScanDataType = 52;    // int8, Y unit outside Trend
inline constexpr int SaveMode = 53;        // int8, DataFileSaveMode
inline constexpr int SwitchTp = 56;        // int32
inline constexpr int SwitchAnalog1 = 60;   // int32, "Analog ch1"
inline constexpr int SwitchAnalog2 = 64;   // int32, "Analog ch2"
inline constexpr int ScanReference = 68;   // int8
inline constexpr int ScanFirstMass = 70;   // int16
inline constexpr int ScanLastMass = 72;    // int16
inline constexpr int AnalogFirstMass = 74; // int16
inline constexpr int AnalogLastMass = 76;  // int16
inline constexpr int ChannelMass = 80;     // int16[20]
inline constexpr int ChannelOn = 124;      // int32[20]
inline constexpr int TrendDataType = 204;  // int8
inline constexpr int TrendReference = 205; // int8

// Threshold table 1 keeps its options in front of it.
inline constexpr int Table1Judgment = 208;
inline constexpr int Table1Active = 212; // "Pressure warning" Active
inline constexpr int Table1Keep = 216;

// Real-time tables (1 to 3): value rows float[3 value sets][4 levels], enable
// rows int32[4]; end-of-step tables (4 to 6): float[3][3] and int32[3].
struct ThresholdTableAt
{
    int valueRow0;
    int enableRow0;
    int valueRowBytes;
    int enableRowBytes;
    int columns; // levels (4) or end-of-step columns (3)
    int judgment;
    int keep;
};
inline constexpr ThresholdTableAt Tables[7] = {
    {0, 0, 0, 0, 0, 0, 0},
    {220, 1324, 48, 16, 4, Table1Judgment, Table1Keep},
    {1784, 2888, 48, 16, 4, 3256, 3260},
    {3264, 4368, 48, 16, 4, 4736, 4740},
    {4744, 5572, 36, 12, 3, 5848, 5852},
    {5856, 6684, 36, 12, 3, 6960, 6964},
    {6968, 7796, 36, 12, 3, 8072, 8076},
};
inline constexpr int ThresholdRows = 23; // row 0 unused, Ch1..Ch20, Ratio1, Ratio2

// The float of value set vs at level (or column) k of row r of table t.
constexpr int thresholdValue(int t, int r, int vs, int k)
{
    return Tables[t].valueRow0 + Tables[t].valueRowBytes * r + 4 * (vs * Tables[t].columns + k);
}
constexpr int thresholdEnable(int t, int r, int k)
{
    return Tables[t].enableRow0 + Tables[t].enableRowBytes * r + 4 * k;
}

// Run groups: kind, end time (min), automatic interval flag, interval (0.1 s).
inline constexpr int ScanRun = 1692;
inline constexpr int TrendRun = 1708;
inline constexpr int CalibMass = 1724;     // int16
inline constexpr int CalibCurrent = 1728;  // float
inline constexpr int CalibPressure = 1732; // float
inline constexpr int DegasMode = 1736;     // int8
inline constexpr int DegasPower = 1737;    // int8
inline constexpr int DegasHours = 1738;    // int8
inline constexpr int DegasMinutes = 1739;  // int8
inline constexpr int Linearity = 1740;     // int8
inline constexpr int OnlyDvClose = 1744;   // int32
inline constexpr int Ratio1On = 1748;
inline constexpr int Ratio2On = 1752;
inline constexpr int RatioTerms = 1756; // int32[4]

// Scan threshold table: rows by mass number 0..302 (mass 0 unused).
inline constexpr int ScanValueRow0 = 8080;
inline constexpr int ScanEnableRow0 = 22624;
inline constexpr int ScanRows = 303;
inline constexpr int ScanJudgment = 27472;
inline constexpr int ScanKeep = 27476;
constexpr int scanThresholdValue(int m, int vs, int k)
{
    return ScanValueRow0 + 48 * m + 4 * (vs * 4 + k);
}
constexpr int scanThresholdEnable(int m, int k)
{
    return ScanEnableRow0 + 16 * m + 4 * k;
}

// Gas alarm (active, keep, 32 flags, judgment), contiguous.
inline constexpr int GasAlarmBlock = 27480;
inline constexpr int GasAlarmBlockBytes = 140;
inline constexpr int SortFlag = 27620;
// Host gate flag and pressure.
inline constexpr int HostGateBlock = 27624;
inline constexpr int HostGateBlockBytes = 8;
// Calculated channels (active, keep, judgment, 100 entries) and AND alarms
// (keep, judgment, 100 entries), contiguous.
inline constexpr int CalcAndBlock = 27632;
inline constexpr int CalcAndBlockBytes = 44852 - 27632;
inline constexpr int SendCount = 44856; // int8, degas number of send

static_assert(thresholdValue(1, 1, 0, 0) == 268 && thresholdEnable(1, 1, 0) == 1340);
static_assert(thresholdValue(2, 1, 0, 0) == 1832 && thresholdEnable(2, 1, 0) == 2904);
static_assert(thresholdValue(3, 1, 0, 0) == 3312 && thresholdEnable(3, 1, 0) == 4384);
static_assert(thresholdValue(4, 1, 0, 0) == 4780 && thresholdEnable(4, 1, 0) == 5584);
static_assert(thresholdValue(5, 1, 0, 0) == 5892 && thresholdEnable(5, 1, 0) == 6696);
static_assert(thresholdValue(6, 1, 0, 0) == 7004 && thresholdEnable(6, 1, 0) == 7808);
static_assert(thresholdEnable(1, ThresholdRows, 0) == 1692);
static_assert(thresholdEnable(6, ThresholdRows, 0) == 8072);
static_assert(scanThresholdValue(1, 0, 0) == 8128 && scanThresholdEnable(1, 0) == 22640);
static_assert(scanThresholdEnable(ScanRows, 0) == ScanJudgment);
} // namespace rcp

} // namespace ztx
