// The end-of-step judgement of a multi-alarm Trend run: every process step's
// maximum, minimum and average of each channel is judged against limits
// derived once a day from the day's (for the average: thirty days') mean of
// the step statistic.
#pragma once

#include "measure/measure_codes.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <limits>

namespace ztx {

inline constexpr int kEndOfStepKinds = 3; // 0 Max, 1 Min, 2 Ave (JudgementKind 3, 4, 5)
inline constexpr int kThirtyDays = 30;
inline constexpr int kDayLabelBytes = 32;

// `EndOfStepLimits`: EL, WL, WH, EH and the reference of each entry.
struct EndOfStepLimits
{
    std::array<std::array<std::array<float, 5>, kJudgementEntries>, kEndOfStepKinds> limit{};
};

// `EndOfStepDayMean`: the running mean of the step statistic and its count.
struct EndOfStepDayMean
{
    std::array<std::array<float, kJudgementEntries>, kEndOfStepKinds> mean{};
    std::array<std::array<qint32, kJudgementEntries>, kEndOfStepKinds> count{};
};

// `EndOfStepThirtyDayHistory`: the daily means of the step averages and the
// number of steps of each of the last 30 days, newest first.
struct EndOfStepThirtyDayHistory
{
    std::array<std::array<float, kJudgementEntries>, kThirtyDays> mean{};
    std::array<std::array<float, kJudgementEntries>, kThirtyDays> steps{};
    std::array<QByteArray, kThirtyDays> label{};
    EndOfStepThirtyDayHistory() { reset(); }
    void reset();
};

// The statistics of the process step under way, per entry.
struct StepStatistics
{
    std::array<float, kJudgementEntries> max{};
    std::array<float, kJudgementEntries> min{};
    std::array<double, kJudgementEntries> sum{};
    std::array<qint32, kJudgementEntries> n{};
    void clear() { *this = StepStatistics{}; }
    void add(int entry, float value);
    // The kind's statistic (0 max, 1 min, 2 average); false without samples.
    bool value(int kind, int entry, float& out) const;
};

// The percentages of one row: warning % and error % with their enables.
struct EndOfStepRow
{
    float warningPercent = 0;
    float errorPercent = 0;
    bool warningOn = false;
    bool errorOn = false;
};

// The limits of a reference R: EL = R - R*E/100, WL = R - R*W/100,
// WH = R + R*W/100, EH = R + R*E/100; a level that is not enabled is 0.
std::array<float, 5> endOfStepLimitsOf(float reference, const EndOfStepRow& row);

// ((count - 1) * mean + value) / count after raising the count.
void addToDayMean(EndOfStepDayMean& day, int kind, int entry, float value);

// The thirty-day reference of the averages, each day weighted by its steps;
// false when no day has steps for the entry.
bool thirtyDayReference(const EndOfStepThirtyDayHistory& history, int entry, float& out);

// Moves the ended day's averages into the history (newest first).
void pushDay(EndOfStepThirtyDayHistory& history, const EndOfStepDayMean& day, const QByteArray& label);

// The levels a step statistic is beyond: bit 1 << level; limits of 0 or
// below are not judged.
quint32 endOfStepBeyond(const std::array<float, 5>& limits, float value);

// The text of EndOfStepLog/1Day_<n>.txt, with CR LF line ends as the
// files have always had them.
QByteArray endOfStepDayLogText(const QByteArray& dayLabel, const EndOfStepDayMean& day, const EndOfStepLimits& limits);

// EndOfStepLog/30Day_Ave_<n>.txt: per day its label line, then per entry
// 1..22 the line "%e %e" (the day's mean of the averages, its steps),
// CR LF line ends; the reader takes LF alone too.
QByteArray thirtyDayFileText(const EndOfStepThirtyDayHistory& history);
bool parseThirtyDayFile(const QByteArray& text, EndOfStepThirtyDayHistory& history);

// The folder of the end-of-step files in the program folder.
QString endOfStepFolder();
QString endOfStepDayLogPath(int sensorNo);
QString thirtyDayFilePath(int sensorNo);

} // namespace ztx
