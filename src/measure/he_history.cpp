#include "measure/he_history.h"

#include "platform/number_text.h"
#include "platform/value_text.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace ztx {

QByteArray heCalibResultText(int result, bool corrected)
{
    QByteArray text;
    switch (result) {
    case 0: text = "Normal end"; break;
    case 1: text = "Forced end (SEM value at forced end adopted)"; break;
    case 2: text = "Forced end (SEM value before He sensitivity calibration adopted)"; break;
    case 3: text = "Retrial"; break;
    default: return {};
    }
    if (corrected)
        text += "[SEM voltage was corrected.]";
    return text;
}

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

QByteArray heHistoryFileBytes(const HeCalibHistory& history)
{
    const auto text = [](const char* field, size_t size) { return QByteArray(field, qsizetype(qstrnlen(field, size))); };
    QByteArray out("\"He calib. date\",    \"Time\",    \"Init. set current value\",   \"Targeted current value\",   "
                   "\"SEM voltage\",  \"Calibration complete state\"\r\n");
    const int n = std::clamp(history.count, 0, kHeHistoryEntries);
    for (int i = 0; i < n; ++i) {
        const HeCalibHistoryEntry& e = history.entry[size_t(i)];
        out += " \"" + text(e.date, sizeof e.date) + "\",     \"" + text(e.time, sizeof e.time) + "\",       "
               + formatText("  %3.2E,                   ", e.initialCurrent)
               + formatText("%3.2E,               ", e.targetCurrent) + formatText("%.3f,       ", e.semVoltage)
               + "\"" + text(e.result, sizeof e.result) + "\"\r\n";
    }
    return out;
}

namespace {

// The longest line the reader takes. The row of the longest result text
// with its correction note is 200 characters, so a limit of 199 would not
// read back what the writer writes; 255 holds every row it makes.
constexpr qsizetype kHeHistoryLineMax = 255;

QByteArray withoutQuotesAndSpaces(QByteArrayView field)
{
    QByteArray out;
    for (char c : field)
        if (c != '"' && c != ' ')
            out.append(c);
    return out;
}

// One row into `e`; false for a malformed row.
bool parseHeHistoryRow(QByteArrayView line, HeCalibHistoryEntry& e)
{
    QByteArray fields[5];
    for (QByteArray& field : fields) {
        const qsizetype comma = line.indexOf(',');
        if (comma <= 0)
            return false;
        field = withoutQuotesAndSpaces(line.first(comma));
        if (field.isEmpty())
            return false;
        line = line.sliced(comma + 1);
    }
    copyText(e.date, fields[0]);
    copyText(e.time, fields[1]);
    e.initialCurrent = float(textToDouble(fields[2]));
    e.targetCurrent = float(textToDouble(fields[3]));
    e.semVoltage = float(textToDouble(fields[4]));
    QByteArray result = line.toByteArray().trimmed();
    result.replace("\"", "");
    copyText(e.result, result);
    return true;
}

} // namespace

HeCalibHistory parseHeHistoryFile(QByteArrayView bytes)
{
    std::vector<HeCalibHistoryEntry> rows;
    const QList<QByteArray> lines = bytes.toByteArray().split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.size() > kHeHistoryLineMax)
            break;
        HeCalibHistoryEntry e;
        if (!parseHeHistoryRow(line, e))
            break;
        rows.push_back(e);
    }
    HeCalibHistory history;
    for (const HeCalibHistoryEntry& e : rows)
        history.add(e);
    return history;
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
