// The layouts of the alarm log's lines. Every line starts with the same head
// (time, sensor, chamber name) and goes on in one of five layouts: device
// lines (device alarms and every clear line), channel and ratio judgement
// lines, scan judgement lines and message lines. With a chamber name of at
// most 16 characters the columns are: time 0-7, "S" 10, sensor 11-12,
// chamber 14-29, T.P. 30-44, "CH"/"RA" and number 47-50, m/z 53-61, P.P.
// 64-78, status from 81. A longer chamber name is not cut and shifts the rest.
//
// The texts stay bytes (code page 932, like the chamber names) and carry no
// line end; the writer adds CR LF.
#pragma once

#include "datafiles/measure_math.h"
#include "platform/clock.h"

#include <QByteArray>

namespace ztx {

// The first line of every new log file. Its titles (columns 0, 10, 29, 44,
// 50, 61, 78) do not stand over the data columns; the files have always
// been written so.
inline constexpr char kAlarmLogHeader[] =
    "Time      Sensor             T.P.           CH    m/z        P.P.             Status";

// "%H:%M:%S  S%-2d %-16s"
QByteArray alarmLineHead(const CTime& time, int sensor, const QByteArray& chamberName);

// "%9.2e%-6s": the value with two decimals and a three-digit exponent, then
// the unit text padded to 6. A non-negative value fills 15 characters.
QByteArray pressureField(double value, const QByteArray& unitText);
// "%d(%s)" of the mass and its gas name without trailing blanks.
QByteArray massField(int mass, const QByteArray& gasName);

// head + 51 blanks + status.
QByteArray deviceLine(const QByteArray& head, const QByteArray& status);
// head + T.P. + "  CH%-2d  %-9s  %s  %s" ("RA" with the ratio number for a ratio line).
QByteArray channelLine(const QByteArray& head, const QByteArray& tpField, const char* tag, int number,
                       const QByteArray& massText, const QByteArray& ppField, const QByteArray& status);
// head + T.P. + 8 blanks + "%-9s  %s  %s".
QByteArray scanLine(const QByteArray& head, const QByteArray& tpField, const QByteArray& massText,
                    const QByteArray& ppField, const QByteArray& status);
// head + T.P. + 36 blanks + text.
QByteArray messageLine(const QByteArray& head, const QByteArray& tpField, const QByteArray& text);

} // namespace ztx
