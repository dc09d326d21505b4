#include "datafiles/data_file_combine.h"

#include "datafiles/recipe_image.h"

#include <algorithm>
#include <memory>

namespace ztx {

namespace {

constexpr qint32 kModeScan = 1;
constexpr qint32 kModeTrend = 2;
constexpr qint32 kModeHeLeak = 6;

bool sameSwitches(const AcquisitionSwitches& a, const AcquisitionSwitches& b)
{
    return (a.tp != 0) == (b.tp != 0) && (a.analog1 != 0) == (b.analog1 != 0) && (a.analog2 != 0) == (b.analog2 != 0);
}

bool sameShape(const DataFileDocument& a, const DataFileDocument& b)
{
    if (a.measureMode != b.measureMode)
        return false;
    if (a.measureMode == kModeScan)
        return a.pointsCount == b.pointsCount
               && recipeGet<qint16>(a.recipe, rcp::ScanFirstMass) == recipeGet<qint16>(b.recipe, rcp::ScanFirstMass)
               && recipeGet<qint16>(a.recipe, rcp::ScanLastMass) == recipeGet<qint16>(b.recipe, rcp::ScanLastMass)
               && sameSwitches(a.scanSwitches, b.scanSwitches);
    // A trend record holds its measured channels in channel order: the same
    // flags and the same masses behind them, or the values would be read
    // under other channels.
    if (a.measuredCount != b.measuredCount || !sameSwitches(a.trendSwitches, b.trendSwitches))
        return false;
    for (int ch = 1; ch <= DataFileDocument::TrendChannels; ++ch) {
        const bool on = a.measured[size_t(ch)] != 0;
        if (on != (b.measured[size_t(ch)] != 0))
            return false;
        const int offset = rcp::ChannelMass + 2 * (ch - 1);
        if (on && recipeGet<qint16>(a.recipe, offset) != recipeGet<qint16>(b.recipe, offset))
            return false;
    }
    return true;
}

DataFileMessage refusal(const char* text, const QString& one, const QString& two = QString())
{
    QString t = QString::fromLatin1(text).arg(one);
    if (!two.isNull())
        t = t.arg(two);
    return {t, QString()};
}

// beginsEarly: the later file's first record lies before the last record
// joined so far.
std::optional<DataFileMessage> refusalOf(const DataFileDocument& first, const DataFileDocument& next, bool beginsEarly,
                                         const QString& firstPath, const QString& previousPath, const QString& nextPath)
{
    if (!isJoinableMode(first.measureMode))
        return refusal(combine_text::NotJoinable, firstPath);
    if (!isJoinableMode(next.measureMode))
        return refusal(combine_text::NotJoinable, nextPath);
    if (!sameShape(first, next))
        return refusal(combine_text::OtherShape, nextPath, firstPath);
    if (beginsEarly)
        return refusal(combine_text::BeginsEarly, nextPath, previousPath);
    return std::nullopt;
}

// The later records count their elapsed time from the first record of the
// whole document, by the calendar.
void moveOntoFirstTimeAxis(DataFileDocument& into, qint32 from)
{
    if (from <= 0 || from >= into.recordCount)
        return;
    const double shift = double(into.records[size_t(from)].time - into.records[0].time);
    for (qint32 i = from; i < into.recordCount; ++i)
        into.records[size_t(i)].elapsed[ZtxFileMain] += shift;
}

} // namespace

bool isJoinableMode(qint32 measureMode)
{
    return measureMode == kModeScan || measureMode == kModeTrend || measureMode == kModeHeLeak;
}

qint64 declaredRecordCount(QByteArrayView bytes, const DataFileContext& ctx)
{
    // A record table without a slot: the header is read, the records stop
    // at the first.
    DataFileContext headerOnly = ctx;
    headerOnly.maxRecords = 0;
    headerOnly.readBehindHeldRecords = false;
    auto probe = std::make_unique<DataFileDocument>();
    return std::max<qint64>(loadDataFile(bytes, *probe, headerOnly).declaredRecords, 0);
}

DataFileLoadResult
loadBehind(DataFileDocument& into, DataFileDocument& next, const DataFileContext& ctx,
           const std::function<DataFileLoadResult(DataFileDocument& doc, const DataFileContext& behind)>& load)
{
    DataFileContext behind = ctx;
    behind.readBehindHeldRecords = true;
    next.records = std::move(into.records);
    next.recordCount = std::clamp<qint32>(into.recordCount, 0, qint32(next.records.size()));
    DataFileLoadResult result = load(next, behind);
    into.records = std::move(next.records);
    into.recordCount = std::clamp<qint32>(next.recordCount, 0, qint32(into.records.size()));
    next.records = {};
    next.recordCount = 0;
    return result;
}

std::optional<DataFileMessage> acceptBehind(DataFileDocument& into, qint32 held, const DataFileDocument& next,
                                            const QString& firstPath, const QString& previousPath,
                                            const QString& nextPath)
{
    held = std::clamp<qint32>(held, 0, into.recordCount);
    const bool beginsEarly =
        held > 0 && into.recordCount > held && into.records[size_t(held)].time < into.records[size_t(held - 1)].time;
    if (std::optional<DataFileMessage> refused =
            refusalOf(into, next, beginsEarly, firstPath, previousPath, nextPath)) {
        into.records.resize(size_t(held));
        into.recordCount = held;
        return refused;
    }
    moveOntoFirstTimeAxis(into, held);
    return std::nullopt;
}

} // namespace ztx
