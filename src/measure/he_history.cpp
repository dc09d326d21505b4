#include "measure/he_history.h"

#include "platform/number_text.h"

#include <algorithm>
#include <cstring>

namespace ztx {

void HeCalibHistory::add(const HeCalibHistoryEntry& e)
{
    if (count < 0)
        count = 0;
    if (count >= kHeHistoryEntries) {
        std::move(entry.begin() + 1, entry.end(), entry.begin());
        count = kHeHistoryEntries - 1;
    }
    entry[size_t(count++)] = e;
}

namespace {

template <size_t N>
void copyText(char (&out)[N], const QByteArray& text)
{
    std::memset(out, 0, N);
    std::memcpy(out, text.constData(), std::min<size_t>(size_t(text.size()), N - 1));
}

} // namespace

void stampHeEntry(HeCalibHistoryEntry& e, int year, int month, int day, int hour, int minute, int second)
{
    copyText(e.date, formatText("%4d/%02d/%02d", year, month, day));
    copyText(e.time, formatText("%02d:%02d:%02d", hour, minute, second));
}

void setHeResult(HeCalibHistoryEntry& e, const QByteArray& text)
{
    copyText(e.result, text);
}

std::vector<QByteArray> heCalibLogLines(qint32 count, const std::array<HeCalibHistoryEntry, kHeHistoryEntries>& entries)
{
    const auto text = [](const char* field, size_t size) { return QByteArray(field, qsizetype(qstrnlen(field, size))); };
    const int n = std::clamp(count, 0, kHeHistoryEntries);
    if (n == 0)
        return {QByteArrayLiteral("Log data does not exist.")};
    std::vector<QByteArray> lines;
    lines.reserve(size_t(n) + 1);
    lines.push_back("No.   He calib. date      Time      Init. set current value   Targeted current value   SEM "
                    "voltage  Calibration complete state");
    for (int i = 0; i < n; ++i) {
        const HeCalibHistoryEntry& e = entries[size_t(i)];
        lines.push_back(formatText("%3d     %s      %s         %3.2e                      %.2e                   "
                                   "%.3f          %s",
                                   i + 1, text(e.date, sizeof e.date), text(e.time, sizeof e.time),
                                   e.initialCurrent, e.targetCurrent, e.semVoltage, text(e.result, sizeof e.result)));
    }
    return lines;
}

} // namespace ztx
