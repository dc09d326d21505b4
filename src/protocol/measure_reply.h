// Layouts of the data replies to "RD", the data read of a running
// measurement. Offsets count from the "#" of the frame.
//
//   Trend, He leak test, Calibration: 146 bytes
//       3..122   20 slots of 6: "mmmee" ion current + ","  (slot k at 3 + 6(k-1),
//                a channel that is off reads "00000")
//       123..139 tail
//   Scan: 32 + 6n bytes (n = last - first + 1 mass numbers)
//       3..5 first mass, 6..8 last mass, value of mass first+i at 9 + 6i
//   Analog: 150 bytes
//       3..6     1-based sweep point of the first value ("%04d")
//       7..126   20 values of 6
//       127..143 tail
//   tail (17): TP "mmme" "," Ana1 "vvv" "," Ana2 "vvv" "," error mark,
//       alarm mark ('0'/'1'; the alarm mark is the T.P. set point exceeded),
//       "00"
// and then CS4 CR LF, so the tail always starts 23 bytes before the end.
//
// The parsers read the layout only (the frame check is SensorReplyFrame's),
// and fail on any field that is not digits where digits belong.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <vector>

namespace ztx {

inline constexpr int kTrendSlots = 20;
inline constexpr qsizetype kTrendReplyLength = 146;
inline constexpr qsizetype kAnalogReplyLength = 150;
inline constexpr int kAnalogValuesPerReply = 20;
inline constexpr int kAnalogSweepPoints = 8192;
inline constexpr qsizetype kMeasureTailLength = 17;
inline constexpr qsizetype kTailFromEnd = kMeasureTailLength + 6;
inline constexpr int kScanMaxValues = 401;

struct MeasureTail
{
    double totalPressure = 0.0; // Pa, as the sensor reports it
    double analog1 = 0.0;       // V
    double analog2 = 0.0;       // V
    bool errorMark = false;
    bool alarmMark = false;
};

struct TrendReply
{
    std::array<double, kTrendSlots> values{}; // A; 0 for a channel that is off
    MeasureTail tail;
};

struct ScanReply
{
    int firstMass = 0;
    int lastMass = 0;
    std::vector<double> values; // A, mass firstMass + i at i
    MeasureTail tail;
};

struct AnalogReply
{
    int pointIndex = 1; // 1-based sweep point of values[0]
    std::array<double, kAnalogValuesPerReply> values{};
    MeasureTail tail;
};

// Length of a scan reply over first..last, -1 when the range is not one.
qsizetype scanReplyLength(int firstMass, int lastMass);

// Length of the data reply of measurement mode `mode` (1 Scan, 2 Trend,
// 3 Analog, 4 Calibration, 6 He leak test); -1 for modes without data reply.
qsizetype measureReplyLength(int mode, int firstMass, int lastMass);

QByteArray encodeMeasureTail(const MeasureTail& tail);
bool decodeMeasureTail(const char* data, qsizetype length, qsizetype at, MeasureTail* out);

QByteArray buildTrendReply(int sensorNo, const TrendReply& reply);
QByteArray buildScanReply(int sensorNo, const ScanReply& reply);
QByteArray buildAnalogReply(int sensorNo, const AnalogReply& reply);

bool parseTrendReply(const char* data, qsizetype length, TrendReply* out);
bool parseScanReply(const char* data, qsizetype length, ScanReply* out);
bool parseAnalogReply(const char* data, qsizetype length, AnalogReply* out);

// The document's check of a data reply: -1 when the frame, its checksum, its
// sensor number, its length (`expectedLength`) or its tail is wrong; 1 when
// the reply carries the sensor's error mark; 0 for good data. In cases 0 and
// 1 the tail (with the alarm mark) is stored in `tail` when given.
int checkMeasureReply(const char* data, qsizetype length, int sensorNo, qsizetype expectedLength,
                      MeasureTail* tail = nullptr);

} // namespace ztx
