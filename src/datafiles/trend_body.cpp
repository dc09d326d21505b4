#include "datafiles/trend_body.h"

#include "datafiles/body_common.h"
#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"

#include <algorithm>

namespace ztx {

namespace {

constexpr int ReservedBytes = 1024;
constexpr int Channels = DataFileDocument::TrendChannels;
constexpr int RowsWithRatios = 22;
constexpr int StoredMarks = 20; // the unused slot and channels 1..19

// Levels of a real-time row: the table's order and the order of files
// before version 11 (Error Low, Error High, Warning Low, Warning High).
constexpr int OldFileLevel[4] = {0, 3, 1, 2};

void writeRealTimeRow(ArchiveWriter& w, const RecipeImage& rc, int table, int row, int columns)
{
    for (int k = 0; k < columns; ++k) {
        for (int vs = 0; vs < 3; ++vs)
            w.writeFloat(recipeGet<float>(rc, rcp::thresholdValue(table, row, vs, k)));
        w.writeI32(recipeGet<qint32>(rc, rcp::thresholdEnable(table, row, k)));
    }
}

void readRealTimeRow(ArchiveReader& r, RecipeImage& rc, int table, int row, int columns)
{
    for (int k = 0; k < columns; ++k) {
        for (int vs = 0; vs < 3; ++vs) {
            float value = 0;
            r.readFloat(value);
            recipeSet<float>(rc, rcp::thresholdValue(table, row, vs, k), value);
        }
        qint32 enable = 0;
        r.readI32(enable);
        recipeSet<qint32>(rc, rcp::thresholdEnable(table, row, k), enable);
    }
}

void readOldTable1(ArchiveReader& r, RecipeImage& rc, int version)
{
    const int valueSets = version >= 4 ? 3 : 2;
    for (int row = 1; row <= Channels; ++row) {
        for (int fileLevel = 0; fileLevel < 4; ++fileLevel) {
            const int k = OldFileLevel[fileLevel];
            for (int vs = 0; vs < 3; ++vs) {
                float value = 0;
                if (vs < valueSets)
                    r.readFloat(value);
                recipeSet<float>(rc, rcp::thresholdValue(1, row, vs, k), value);
            }
            qint32 enable = 0;
            r.readI32(enable);
            recipeSet<qint32>(rc, rcp::thresholdEnable(1, row, k), enable);
        }
    }
    for (int row = Channels + 1; row <= RowsWithRatios; ++row) {
        for (int k = 0; k < 4; ++k) {
            for (int vs = 0; vs < 3; ++vs)
                recipeSet<float>(rc, rcp::thresholdValue(1, row, vs, k), 0.0f);
            recipeSet<qint32>(rc, rcp::thresholdEnable(1, row, k), 0);
        }
    }
}

// Tables 2 to 6: options (keep output, then judgment), then per row the row
// of each table.
void writeMultiAlarmTables(ArchiveWriter& w, const RecipeImage& rc)
{
    for (int t = 2; t <= 6; ++t) {
        w.writeI32(recipeGet<qint32>(rc, rcp::Tables[t].keep));
        w.writeI32(recipeGet<qint32>(rc, rcp::Tables[t].judgment));
    }
    for (int row = 1; row <= RowsWithRatios; ++row)
        for (int t = 2; t <= 6; ++t)
            writeRealTimeRow(w, rc, t, row, rcp::Tables[t].columns);
}

void readMultiAlarmTables(ArchiveReader& r, RecipeImage& rc)
{
    for (int t = 2; t <= 6; ++t) {
        qint32 keep = 0, judgment = 0;
        r.readI32(keep);
        r.readI32(judgment);
        recipeSet<qint32>(rc, rcp::Tables[t].keep, keep);
        recipeSet<qint32>(rc, rcp::Tables[t].judgment, judgment);
    }
    for (int row = 1; row <= RowsWithRatios; ++row)
        for (int t = 2; t <= 6; ++t)
            readRealTimeRow(r, rc, t, row, rcp::Tables[t].columns);
}

void writeRecipeI32(ArchiveWriter& w, const RecipeImage& rc, int at)
{
    w.writeI32(recipeGet<qint32>(rc, at));
}

qint32 readRecipeI32(ArchiveReader& r, RecipeImage& rc, int at)
{
    qint32 v = 0;
    r.readI32(v);
    recipeSet<qint32>(rc, at, v);
    return v;
}

} // namespace

RecordShape trendRecordShape(const DataFileDocument& doc, const DataFileContext& ctx)
{
    return RecordShape{doc.fileVersion, true, doc.measuredCount + doc.trendSwitches.count(), ctx.wideTime};
}

void writeTrendBody(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx)
{
    const RecipeImage& rc = doc.recipe;
    // Channel 20 then carries the base line of the background mass, not a measurement.
    if (recipeGet<quint8>(rc, rcp::Mode) == 2 && doc.trendBaseLine != 0 && doc.backgroundMass != 0)
        doc.measured[Channels] = 0;

    for (int ch = 1; ch <= Channels; ++ch) {
        w.writeI32(recipeGet<qint32>(rc, rcp::ChannelOn + 4 * (ch - 1)));
        w.writeI16(recipeGet<qint16>(rc, rcp::ChannelMass + 2 * (ch - 1)));
        w.writeI32(doc.measured[size_t(ch)]);
    }
    writeRecipeI32(w, rc, rcp::Table1Active);
    writeRecipeI32(w, rc, rcp::Table1Keep);
    writeRecipeI32(w, rc, rcp::Table1Judgment);
    for (int row = 1; row <= RowsWithRatios; ++row)
        writeRealTimeRow(w, rc, 1, row, 4);
    if (ctx.multiAlarm)
        writeMultiAlarmTables(w, rc);
    writeRecipeI32(w, rc, rcp::OnlyDvClose);
    for (int i = 0; i < 4; ++i)
        writeRecipeI32(w, rc, rcp::TrendRun + 4 * i);
    w.writeI32(doc.dispTrendNum);
    w.writeI32(doc.hScale);
    writeMainGraphAxes(w, doc);
    writeSubGraphAxes(w, doc);
    w.writeI32(doc.trendSwitches.tp);
    writeRecipeI32(w, rc, rcp::SwitchAnalog1);
    writeRecipeI32(w, rc, rcp::SwitchAnalog2);
    writeRecipeI32(w, rc, rcp::Ratio1On);
    writeRecipeI32(w, rc, rcp::Ratio2On);
    for (int i = 0; i < 4; ++i)
        writeRecipeI32(w, rc, rcp::RatioTerms + 4 * i);
    for (qint32 shown : doc.subGraphShown)
        w.writeI32(shown);
    writeRecipeI32(w, rc, rcp::SortFlag);
    w.writeI32(doc.subGraphCount);

    releaseRecordsForAppend(doc, ctx);
    w.writeI32(doc.recordCount);
    w.writeI32(doc.measuredCount);
    w.writeI32(doc.trendScrollIndex);
    w.writeI32(doc.barWidth);
    for (qint32 flag : doc.barChannel)
        w.writeI32(flag);
    w.writeI32(doc.trendCursor);
    for (int i = 0; i < StoredMarks; ++i)
        w.writeI32(doc.thresholdMark[size_t(i)]);
    w.writeString(doc.chamberName);
    w.writeI32(doc.lotLinked);
    writeZeros(w, ReservedBytes);
}

void writeTrendRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, int fileType)
{
    writeRecords(w, doc, ctx, trendRecordShape(doc, ctx), fileType);
}

void writeTrendData(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx)
{
    writeTrendBody(w, doc, ctx);
    writeRecordsAndTrailer(w, doc, ctx, trendRecordShape(doc, ctx));
}

BodyReadResult readTrendData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx)
{
    BodyReadResult result;
    RecipeImage& rc = doc.recipe;
    const int v = doc.fileVersion;
    SectionReader r(file, pos);

    for (int ch = 1; ch <= Channels; ++ch) {
        readRecipeI32(r, rc, rcp::ChannelOn + 4 * (ch - 1));
        qint16 mass = 0;
        r.readI16(mass);
        recipeSet<qint16>(rc, rcp::ChannelMass + 2 * (ch - 1), mass);
        r.readI32(doc.measured[size_t(ch)]);
        if (doc.arActive) {
            if (mass == 36)
                doc.arChannel36 = ch;
            if (mass == 40)
                doc.arChannel40 = ch;
        }
    }
    if (!doc.arActive)
        doc.arChannel36 = doc.arChannel40 = 0;
    readRecipeI32(r, rc, rcp::Table1Active);
    readRecipeI32(r, rc, rcp::Table1Keep);
    readRecipeI32(r, rc, rcp::Table1Judgment);
    if (v >= 11) {
        for (int row = 1; row <= RowsWithRatios; ++row)
            readRealTimeRow(r, rc, 1, row, 4);
    } else {
        readOldTable1(r, rc, v);
    }
    // Nothing in the file tells whether tables 2 to 6 are there: the setting does.
    if (v >= 17 && ctx.multiAlarm)
        readMultiAlarmTables(r, rc);
    if (v >= 10)
        readRecipeI32(r, rc, rcp::OnlyDvClose);
    else
        recipeSet<qint32>(rc, rcp::OnlyDvClose, 0);
    for (int i = 0; i < 4; ++i)
        readRecipeI32(r, rc, rcp::TrendRun + 4 * i);
    r.readI32(doc.dispTrendNum);
    r.readI32(doc.hScale);
    readMainGraphAxes(r, doc);
    readSubGraphAxes(r, doc);

    AcquisitionSwitches& sw = doc.trendSwitches;
    r.readI32(sw.tp);
    recipeSet<qint32>(rc, rcp::SwitchTp, sw.tp);
    if (v >= 11) {
        const qint32 analog1 = readRecipeI32(r, rc, rcp::SwitchAnalog1);
        const qint32 analog2 = readRecipeI32(r, rc, rcp::SwitchAnalog2);
        readRecipeI32(r, rc, rcp::Ratio1On);
        readRecipeI32(r, rc, rcp::Ratio2On);
        if (doc.measureMode == 6) {
            recipeSet<qint32>(rc, rcp::Ratio1On, 0);
            recipeSet<qint32>(rc, rcp::Ratio2On, 0);
        }
        sw.analog1 = (analog1 != 0 || recipeGet<qint32>(rc, rcp::Ratio1On) != 0) ? 1 : 0;
        sw.analog2 = (analog2 != 0 || recipeGet<qint32>(rc, rcp::Ratio2On) != 0) ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            readRecipeI32(r, rc, rcp::RatioTerms + 4 * i);
    } else {
        r.readI32(sw.analog1);
        recipeSet<qint32>(rc, rcp::SwitchAnalog1, sw.analog1);
        recipeSet<qint32>(rc, rcp::Ratio1On, 0);
        r.readI32(sw.analog2);
        recipeSet<qint32>(rc, rcp::SwitchAnalog2, sw.analog2);
        recipeSet<qint32>(rc, rcp::Ratio2On, 0);
    }
    for (qint32& shown : doc.subGraphShown)
        r.readI32(shown);
    if (v >= 24 || doc.variant)
        readRecipeI32(r, rc, rcp::SortFlag);
    qint32 storedCount = 0;
    r.readI32(storedCount);
    doc.subGraphCount = countShownSubGraphs(sw, doc.subGraphShown);
    doc.extraValues = sw.count();

    qint32 count = 0;
    r.readI32(count);
    r.readI32(doc.measuredCount);
    r.readI32(doc.trendScrollIndex);
    if (v >= 2) {
        r.readI32(doc.barWidth);
        for (qint32& flag : doc.barChannel)
            r.readI32(flag);
        r.readI32(doc.trendCursor);
    } else {
        doc.barWidth = 2;
        doc.barChannel.fill(0);
        doc.trendCursor = -1;
    }
    doc.barPressureWarning = 1;
    if (v >= 13) {
        for (int i = 0; i < StoredMarks; ++i)
            r.readI32(doc.thresholdMark[size_t(i)]);
    }
    if (v >= 10) {
        r.readString(doc.chamberName);
        r.readI32(doc.lotLinked);
    }
    if (!r.ok()) {
        result.formatError = true;
        return result;
    }
    if (v >= 2)
        skipUpTo(r, ReservedBytes);
    r.commit();
    if (count < 0 || doc.measuredCount < 0 || doc.measuredCount > Channels) {
        result.formatError = true;
        return result;
    }

    const qint32 intervalTenths = recipeGet<qint32>(rc, rcp::TrendRun + 12);
    result = readRecordsAndTrailer(file, pos, count, trendRecordShape(doc, ctx), ctx, intervalTenths, doc);
    result.declaredCount = count;
    if (result.formatError)
        return result;

    doc.trendScrollIndex = doc.recordCount > 0 ? std::clamp<qint32>(doc.trendScrollIndex, 0, doc.recordCount - 1) : 0;
    const bool autoInterval = recipeGet<qint32>(rc, rcp::TrendRun + 8) != 0;
    doc.trendIntervalMs = autoInterval ? doc.measuredCount * dwellMsOfSpeed(recipeGet<quint8>(rc, rcp::Speed))
                                       : qint32(qint64(intervalTenths) * 100);
    return result;
}

} // namespace ztx
