#include "view/record_search.h"

#include "platform/codepage.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

template <size_t N>
QString fieldText(const std::array<char, N>& field)
{
    return fromCp932(QByteArrayView(field.data(), qsizetype(qstrnlen(field.data(), N))));
}

} // namespace

std::span<const CZTXData> documentRecords(const CPendrixZTXDoc& doc)
{
    return {doc.records.data(), size_t(std::clamp<qsizetype>(doc.RecordCount(), 0, doc.records.size()))};
}

QString recordSpanText(const CPendrixZTXDoc::RecordSpan& span)
{
    return fieldText(span.text);
}

const CPendrixZTXDoc::RecordSpan* findRecordSpan(const RecordSpanList& list, const QString& text)
{
    for (const CPendrixZTXDoc::RecordSpan& span : list)
        if (recordSpanText(span) == text)
            return &span;
    return nullptr;
}

QString substrateText(const CZTXData& record)
{
    return fieldText(record.substrate);
}

QStringList glassItemsOfLot(std::span<const CZTXData> records, const RecordSpanList& lots, const QString& lotId)
{
    QStringList items{QStringLiteral("All")};
    const CPendrixZTXDoc::RecordSpan* lot = findRecordSpan(lots, lotId);
    if (!lot)
        return items;
    const int n = int(records.size());
    const int last = std::min(lot->last, n - 1);
    QString previous;
    bool any = false;
    for (int i = std::max(lot->first, 0); i <= last; ++i) {
        const QString glass = substrateText(records[size_t(i)]);
        if (any && glass == previous)
            continue;
        items << glass;
        previous = glass;
        any = true;
    }
    return items;
}

int sortedInsertPosition(const QStringList& items, const QString& text)
{
    int at = 0;
    while (at < items.size() && QString::compare(items[at], text, Qt::CaseInsensitive) <= 0)
        ++at;
    return at;
}

std::optional<RecordBand> lotSearchBand(std::span<const CZTXData> records, const RecordSpanList& lots,
                                        const QString& lotId, bool glassFilter, const QString& glassId)
{
    const CPendrixZTXDoc::RecordSpan* lot = findRecordSpan(lots, lotId);
    if (!lot)
        return std::nullopt;
    if (!glassFilter)
        return RecordBand{lot->first, lot->last};
    const int last = std::min(lot->last, int(records.size()) - 1);
    int i = std::max(lot->first, 0);
    while (i <= last && substrateText(records[size_t(i)]) != glassId)
        ++i;
    // No record of the lot carries the glass: no band to start.
    if (i > last)
        return std::nullopt;
    RecordBand band{i, i};
    while (band.last < last && substrateText(records[size_t(band.last + 1)]) == glassId)
        ++band.last;
    return band;
}

std::optional<RecordBand> dateSearchBand(const RecordSpanList& dates, const QString& date)
{
    const CPendrixZTXDoc::RecordSpan* day = findRecordSpan(dates, date);
    if (!day)
        return std::nullopt;
    return RecordBand{day->first, day->last};
}

void positionOnSearchBand(const SearchScroller& s)
{
    constexpr int kLastPos = 32767;
    s.setState(1);
    int pos = 0;
    for (; pos <= kLastPos; ++pos) {
        s.thumbTrack(pos);
        if (s.state() == 2)
            break;
    }
    if (pos > 0 && pos <= kLastPos) {
        s.setState(3);
        // How far one thumb step moves the window's first record.
        const int before = s.windowFirst();
        s.thumbTrack(pos - 1);
        const int thumbStep = before - s.windowFirst();
        // Line moves are finer than thumb steps: walk right until the band's
        // first record is at the left edge. A bar that no longer moves ends
        // the walk too (the cap only guards a bar that never reports it).
        for (int guard = 0; s.state() != 4 && guard <= kLastPos; ++guard) {
            const int from = s.windowFirst();
            const int fromPos = s.barPos();
            s.line(true);
            const int moved = s.windowFirst() - from;
            if (moved > thumbStep) {
                s.line(false);
                break;
            }
            if (moved == thumbStep || s.state() == 4)
                break;
            if (moved == 0 && s.barPos() == fromPos)
                break;
        }
    }
    s.setState(0);
}

} // namespace ztx
