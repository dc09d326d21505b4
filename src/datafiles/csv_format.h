// The number and time texts of the CSV files.
//
// Every CSV value is written in the one exponent form the files have always
// carried (1.23E-05: two exponent digits, no leading blank), whatever the
// process locale is. The row texts are produced straight into the output
// buffer without going through printf, because a whole-file export of a full
// record store writes several million of them; each function gives exactly the
// characters the C library's printf gives for the format named beside it in
// the C locale.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

namespace ztx {

// The text written where a record carries no value for a column.
inline constexpr char kCsvMissingValue[] = "1.00E-99";
// The text written for an infinite value (with a leading "-" when negative);
// a NaN is written as the missing value.
inline constexpr char kCsvInfiniteValue[] = "1.00E+99";

// CPendrixZTXDoc::FormatExp: "%.2E" of the single-precision value widened to
// double, with two exponent digits and no leading blank.
QByteArray FormatExp(float value);
void appendExp(QByteArray& out, float value);
// The exponent form at p, which has room for kCsvExpRoom bytes; returns the end.
inline constexpr int kCsvExpRoom = 32;
char* putExp(char* p, float value);

// printf "%<width>.<precision>f" ("%-..." with leftAlign, "%0..." with
// zeroPad) of a double. A non-finite value is written as FormatExp writes it.
void appendFixed(QByteArray& out, double value, int precision, int width = 0, bool zeroPad = false);
// The same text at p, which has room for kCsvNumberRoom bytes or width,
// whichever is more; returns the end.
inline constexpr int kCsvNumberRoom = 352; // the longest "%f" of a double (309 integer digits)
char* putFixed(char* p, double value, int precision, int width = 0, bool zeroPad = false);

// printf "%<width>d", "%-<width>d" (leftAlign) or "%0<width>d" (zeroPad).
void appendInt(QByteArray& out, qint64 value, int width = 0, bool leftAlign = false, bool zeroPad = false);
// The same text at p (room for 24 bytes or width, whichever is more);
// returns the end. For rows put together on the stack.
char* putInt(char* p, qint64 value, int width = 0, bool leftAlign = false, bool zeroPad = false);

// printf "%-<width>s" of a text: the text followed by blanks up to width.
void appendLeft(QByteArray& out, QByteArrayView text, int width);

// The bytes of a fixed char field up to its first NUL (all of it without one).
QByteArrayView fieldText(const char* field, int size);

// The elapsed time "%03d:%02d:%06.3f" of hours, minutes and seconds; the
// seconds are rounded to single precision first. A non-finite time is 0.
void appendElapsed(QByteArray& out, double elapsedSeconds);
// The same text at p, which has room for kCsvElapsedRoom bytes; returns the end.
inline constexpr int kCsvElapsedRoom = 128;
char* putElapsed(char* p, double elapsedSeconds);

// The time stamp of a row: the wall-clock time of a base (the first record,
// or a file's open time) taken as plain calendar fields, plus the row's
// elapsed time at 100 ns resolution, written "%u/%u/%u  %u:%u:%u:%u" (year,
// month, day, hour, minute, second, millisecond). No time-zone or daylight
// saving rule is applied to the sum, so the stamps of a run run on evenly
// across a change of the clocks.
inline constexpr int kCsvStampRoom = 80;

class CsvStampBase
{
public:
    explicit CsvStampBase(qint64 baseTime);
    void append(QByteArray& out, double elapsedSeconds) const;
    // The same text at p, which has room for kCsvStampRoom bytes; returns the end.
    char* put(char* p, double elapsedSeconds) const;

private:
    qint64 baseTicks_ = 0; // 100 ns units since 1970-01-01 00:00 of the plain calendar
};

// "%Y/%m/%d %H:%M:%S" of a time in local time.
QByteArray csvHeaderTime(qint64 time);

// The label field that opens every header line: a double quote, the label
// padded with blanks to width, ": " and a double quote.
void appendLabelField(QByteArray& out, QByteArrayView label, int width = 24);

// A pressure in Pa in the unit (0 Pa, 1 Torr, 2 mbar), the product taken in
// double and rounded to single precision.
float pressureInUnit(float pascal, int pressureUnit);

} // namespace ztx
