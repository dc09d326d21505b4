#include "measure/he_history.h"

#include "platform/number_text.h"

#include <QList>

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

int elapsedDaysSince(const QByteArray& setDate, const QDate& today)
{
    const QList<QByteArray> parts = setDate.trimmed().split('/');
    if (parts.size() != 3 || parts[0].size() != 4)
        return -1;
    bool ok[3] = {};
    const int y = parts[0].toInt(&ok[0]);
    const int m = parts[1].toInt(&ok[1]);
    const int d = parts[2].toInt(&ok[2]);
    const QDate date(y, m, d);
    if (!ok[0] || !ok[1] || !ok[2] || !date.isValid() || !today.isValid())
        return -1;
    return int(date.daysTo(today));
}

} // namespace ztx
