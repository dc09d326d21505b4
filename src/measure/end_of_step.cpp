#include "measure/end_of_step.h"

#include "platform/number_text.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QList>

#include <algorithm>
#include <cmath>

namespace ztx {

void EndOfStepThirtyDayHistory::reset()
{
    mean = {};
    steps = {};
    for (auto& l : label)
        l = "Non";
}

void StepStatistics::add(int entry, float value)
{
    if (entry < 1 || entry >= kJudgementEntries || std::isnan(value))
        return;
    const size_t e = size_t(entry);
    if (n[e] == 0) {
        max[e] = value;
        min[e] = value;
    } else {
        max[e] = std::max(max[e], value);
        min[e] = std::min(min[e], value);
    }
    sum[e] += value;
    ++n[e];
}

bool StepStatistics::value(int kind, int entry, float& out) const
{
    if (entry < 1 || entry >= kJudgementEntries || n[size_t(entry)] == 0)
        return false;
    const size_t e = size_t(entry);
    switch (kind) {
    case 0: out = max[e]; return true;
    case 1: out = min[e]; return true;
    case 2: out = float(sum[e] / n[e]); return true;
    default: return false;
    }
}

std::array<float, 5> endOfStepLimitsOf(float r, const EndOfStepRow& row)
{
    std::array<float, 5> l{};
    if (row.errorOn) {
        l[AlarmErrorLower] = r - r * row.errorPercent / 100.0f;
        l[AlarmErrorUpper] = r + r * row.errorPercent / 100.0f;
    }
    if (row.warningOn) {
        l[AlarmWarningLower] = r - r * row.warningPercent / 100.0f;
        l[AlarmWarningUpper] = r + r * row.warningPercent / 100.0f;
    }
    l[4] = r;
    return l;
}

void addToDayMean(EndOfStepDayMean& day, int kind, int entry, float value)
{
    if (kind < 0 || kind >= kEndOfStepKinds || entry < 1 || entry >= kJudgementEntries)
        return;
    qint32& count = day.count[size_t(kind)][size_t(entry)];
    float& mean = day.mean[size_t(kind)][size_t(entry)];
    ++count;
    mean = (float(count - 1) * mean + value) / float(count);
}

bool thirtyDayReference(const EndOfStepThirtyDayHistory& history, int entry, float& out)
{
    if (entry < 1 || entry >= kJudgementEntries)
        return false;
    double sum = 0, steps = 0;
    for (int d = 0; d < kThirtyDays; ++d) {
        const double s = history.steps[size_t(d)][size_t(entry)];
        if (s <= 0)
            continue;
        sum += double(history.mean[size_t(d)][size_t(entry)]) * s;
        steps += s;
    }
    if (steps <= 0)
        return false;
    out = float(sum / steps);
    return true;
}

void pushDay(EndOfStepThirtyDayHistory& history, const EndOfStepDayMean& day, const QByteArray& label)
{
    for (int d = kThirtyDays - 1; d > 0; --d) {
        history.mean[size_t(d)] = history.mean[size_t(d - 1)];
        history.steps[size_t(d)] = history.steps[size_t(d - 1)];
        history.label[size_t(d)] = history.label[size_t(d - 1)];
    }
    history.mean[0] = day.mean[2];
    for (int e = 0; e < kJudgementEntries; ++e)
        history.steps[0][size_t(e)] = float(day.count[2][size_t(e)]);
    history.label[0] = label.left(kDayLabelBytes - 1);
}

quint32 endOfStepBeyond(const std::array<float, 5>& l, float v)
{
    quint32 bits = 0;
    if (std::isnan(v))
        return 0;
    if (l[AlarmErrorLower] > 0 && v < l[AlarmErrorLower])
        bits |= 1u << AlarmErrorLower;
    if (l[AlarmWarningLower] > 0 && v < l[AlarmWarningLower])
        bits |= 1u << AlarmWarningLower;
    if (l[AlarmWarningUpper] > 0 && v > l[AlarmWarningUpper])
        bits |= 1u << AlarmWarningUpper;
    if (l[AlarmErrorUpper] > 0 && v > l[AlarmErrorUpper])
        bits |= 1u << AlarmErrorUpper;
    return bits;
}

QByteArray endOfStepDayLogText(const QByteArray& dayLabel, const EndOfStepDayMean& day, const EndOfStepLimits& limits)
{
    QByteArray text = dayLabel + "\r\n";
    for (int e = 1; e < kJudgementEntries; ++e) {
        text += formatText("ch%d", e) + "\r\n";
        for (int k = 0; k < kEndOfStepKinds; ++k) {
            text +=
                formatE("%e", day.mean[size_t(k)][size_t(e)]) + " " + formatI64(day.count[size_t(k)][size_t(e)]) + "\r\n";
            const auto& l = limits.limit[size_t(k)][size_t(e)];
            for (int i = 0; i < 5; ++i)
                text += formatE("%e", l[size_t(i)]) + (i < 4 ? " " : "\r\n");
        }
    }
    return text;
}

QByteArray thirtyDayFileText(const EndOfStepThirtyDayHistory& history)
{
    QByteArray text;
    for (int d = 0; d < kThirtyDays; ++d) {
        text += history.label[size_t(d)] + "\r\n";
        for (int e = 1; e < kJudgementEntries; ++e)
            text += formatE("%e", history.mean[size_t(d)][size_t(e)]) + " "
                    + formatE("%e", history.steps[size_t(d)][size_t(e)]) + "\r\n";
    }
    return text;
}

bool parseThirtyDayFile(const QByteArray& text, EndOfStepThirtyDayHistory& history)
{
    EndOfStepThirtyDayHistory h;
    const QList<QByteArray> lines = text.split('\n');
    const int perDay = kJudgementEntries; // label + 22 entries
    if (lines.size() < kThirtyDays * perDay)
        return false;
    for (int d = 0; d < kThirtyDays; ++d) {
        h.label[size_t(d)] = lines[d * perDay].trimmed().left(kDayLabelBytes - 1);
        for (int e = 1; e < kJudgementEntries; ++e) {
            const QList<QByteArray> f = lines[d * perDay + e].simplified().split(' ');
            bool ok1 = false, ok2 = false;
            if (f.size() != 2)
                return false;
            const double m = f[0].toDouble(&ok1);
            const double s = f[1].toDouble(&ok2);
            if (!ok1 || !ok2 || !std::isfinite(m) || !std::isfinite(s) || s < 0)
                return false;
            h.mean[size_t(d)][size_t(e)] = float(m);
            h.steps[size_t(d)][size_t(e)] = float(s);
        }
    }
    history = h;
    return true;
}

QString endOfStepFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("EndOfStepLog"));
}

QString endOfStepDayLogPath(int sensorNo)
{
    return QDir(endOfStepFolder()).filePath(QStringLiteral("1Day_%1.txt").arg(sensorNo));
}

QString thirtyDayFilePath(int sensorNo)
{
    return QDir(endOfStepFolder()).filePath(QStringLiteral("30Day_Ave_%1.txt").arg(sensorNo));
}

} // namespace ztx
