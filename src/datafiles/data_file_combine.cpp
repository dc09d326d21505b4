#include "datafiles/data_file_combine.h"

#include "datafiles/data_file_texts.h"
#include "datafiles/recipe_image.h"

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

} // namespace

bool isJoinableMode(qint32 measureMode)
{
    return measureMode == kModeScan || measureMode == kModeTrend || measureMode == kModeHeLeak;
}

std::optional<DataFileMessage> joinRefusal(const DataFileDocument& first, const DataFileDocument& previous,
                                           const DataFileDocument& next, const QString& firstPath,
                                           const QString& previousPath, const QString& nextPath)
{
    if (!isJoinableMode(first.measureMode))
        return refusal(combine_text::NotJoinable, firstPath);
    if (!isJoinableMode(next.measureMode))
        return refusal(combine_text::NotJoinable, nextPath);
    if (!sameShape(first, next))
        return refusal(combine_text::OtherShape, nextPath, firstPath);
    const qint32 before = previous.recordCount;
    if (next.recordCount > 0 && before > 0
        && next.records[0].time < previous.records[size_t(before - 1)].time)
        return refusal(combine_text::BeginsEarly, nextPath, previousPath);
    return std::nullopt;
}

CombineStatus appendDataFile(DataFileDocument& into, DataFileDocument& next, const QString& firstPath,
                             const QString& previousPath, const QString& nextPath, const DataFileContext& ctx,
                             DataFileMessage* message)
{
    DataFileMessage ignored;
    DataFileMessage& out = message ? *message : ignored;
    if (std::optional<DataFileMessage> refused = joinRefusal(into, into, next, firstPath, previousPath, nextPath)) {
        out = *refused;
        return CombineStatus::Refused;
    }
    const qint32 have = std::max<qint32>(into.recordCount, 0);
    const qint32 come = std::max<qint32>(next.recordCount, 0);
    if (come == 0)
        return CombineStatus::Joined;
    const qint64 room = std::max<qint64>(ctx.maxRecords - have, 0);
    const qint32 taken = qint32(std::min<qint64>(come, room));
    // The later records count their elapsed time from the first record of
    // the whole document, by the calendar.
    const double shift = have > 0 ? double(next.records[0].time - into.records[0].time) : 0.0;
    into.records.resize(size_t(have)); // a slot being filled behind the count goes
    // The caller may have made room for every file at once.
    if (into.records.capacity() < size_t(have) + size_t(taken))
        into.records.reserve(size_t(have) + size_t(taken));
    for (qint32 i = 0; i < taken; ++i) {
        CZTXData& r = next.records[size_t(i)];
        r.elapsed[ZtxFileMain] += shift;
        into.records.push_back(std::move(r));
    }
    into.recordCount = have + taken;
    next.records.clear();
    next.records.shrink_to_fit();
    next.recordCount = 0;
    if (taken < come) {
        out = {QString::fromLatin1(datafile_text::AllocationFailed),
               QString::fromLatin1(datafile_text::FileReadingErrorCaption)};
        return CombineStatus::Truncated;
    }
    return CombineStatus::Joined;
}

} // namespace ztx
