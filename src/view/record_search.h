// The lot and date search of a combined measurement, without a window: the
// glass ids a lot offers, the band a lot (or one glass of it) or a day
// covers, the order of a sorted drop-down list, and the stepping that puts
// the band's first record at the window's left edge.
#pragma once

#include "datafiles/ztx_data.h"
#include "measure/pendrix_doc.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace ztx {

using RecordSpanList = std::vector<CPendrixZTXDoc::RecordSpan>;

// The document's records up to its record count (never beyond the store).
std::span<const CZTXData> documentRecords(const CPendrixZTXDoc& doc);

// The text of a span as the lists show it.
QString recordSpanText(const CPendrixZTXDoc::RecordSpan& span);
// The span whose text equals `text` exactly, or nothing.
const CPendrixZTXDoc::RecordSpan* findRecordSpan(const RecordSpanList& list, const QString& text);

// The substrate number of a record as text.
QString substrateText(const CZTXData& record);

// The glass items of a lot: "All", then the substrate number of each record
// from `first` to `last`, a number equal to the one added just before left
// out (only runs are merged). A lot that is not in the list gives "All" alone.
QStringList glassItemsOfLot(std::span<const CZTXData> records, const RecordSpanList& lots, const QString& lotId);

// Where a drop-down list that sorts its items puts `text`: after every item
// that sorts before it or equal to it (case ignored), so equal items keep
// the order in which they came.
int sortedInsertPosition(const QStringList& items, const QString& text);

struct RecordBand
{
    int first = 0;
    int last = 0;
};

// The band of a lot search: the lot's records, or with a glass filter the
// run of the lot's records carrying the glass id that begins at the first
// such record. Nothing when the lot is not listed or no record of it
// carries the glass id (the caller keeps the band it had).
std::optional<RecordBand> lotSearchBand(std::span<const CZTXData> records, const RecordSpanList& lots,
                                        const QString& lotId, bool glassFilter, const QString& glassId);
// The band of a date search ("%Y/%m/%d"), nothing when the day is not listed.
std::optional<RecordBand> dateSearchBand(const RecordSpanList& dates, const QString& date);

// The positioning of the search on a record scroll bar, stepped through the
// view's thumb and line moves. `thumbTrack(pos)` and `line(right)` move the
// bar and redraw (the pictures step the state 1 -> 2 and 3 -> 4);
// `state()` is the search state of the moment, `setState(s)` writes it;
// `windowFirst()` the first record of the window last drawn.
struct SearchScroller
{
    std::function<void(int pos)> thumbTrack;
    std::function<void(bool right)> line;
    std::function<int()> state;
    std::function<void(int)> setState;
    std::function<int()> windowFirst;
    std::function<int()> barPos;
};
// Runs the states 1 to 4 and leaves the state at 0; the bar ends on the
// band's first record (or after 32767 when the band is never reached).
void positionOnSearchBand(const SearchScroller& s);

} // namespace ztx
