#include "datafiles/scan_body.h"

#include "datafiles/body_common.h"
#include "datafiles/data_file_header.h"
#include "datafiles/data_file_io.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

constexpr int ReservedBytes = 1024;
constexpr int TrendInScanChannels = 300;

void writeRunGroup(ArchiveWriter& w, const RecipeImage& rc, int at)
{
    for (int i = 0; i < 4; ++i)
        w.writeI32(recipeGet<qint32>(rc, at + 4 * i));
}

void readRunGroup(ArchiveReader& r, RecipeImage& rc, int at)
{
    for (int i = 0; i < 4; ++i) {
        qint32 v = 0;
        r.readI32(v);
        recipeSet<qint32>(rc, at + 4 * i, v);
    }
}

void writeSwitches(ArchiveWriter& w, const AcquisitionSwitches& s)
{
    w.writeI32(s.tp);
    w.writeI32(s.analog1);
    w.writeI32(s.analog2);
}

void readSwitches(ArchiveReader& r, AcquisitionSwitches& s)
{
    r.readI32(s.tp);
    r.readI32(s.analog1);
    r.readI32(s.analog2);
}

// The recipe's blocks that the body carries unchanged, in recipe order.
struct RawBlock
{
    int at;
    int bytes;
};
constexpr RawBlock AlarmBlocks[] = {
    {rcp::GasAlarmBlock, rcp::GasAlarmBlockBytes},
    {rcp::HostGateBlock, rcp::HostGateBlockBytes},
    {rcp::CalcAndBlock, rcp::CalcAndBlockBytes},
};

void readTrendInScan(ArchiveReader& r, DataFileDocument& doc)
{
    auto& on = doc.trendInScanOn;
    auto& mass = doc.trendInScanMass;
    const int v = doc.fileVersion;
    if (v >= 21) {
        const int pairs = v >= 22 ? DataFileDocument::TrendInScanSlots : 310;
        for (int i = 0; i < pairs; ++i) {
            r.readI32(on[size_t(i)]);
            r.readI32(mass[size_t(i)]);
        }
        return;
    }
    // Older files: the show flag, the channels they had, then the sub-data
    // selector into the mass slot just behind the last channel.
    const int channels = v >= 19 ? TrendInScanChannels : v >= 16 ? 20 : 8;
    r.readI32(on[0]);
    for (int i = 1; i <= channels; ++i) {
        r.readI32(on[size_t(i)]);
        r.readI32(mass[size_t(i)]);
    }
    r.readI32(mass[size_t(channels + 1)]);
}

void setScanDisplayAfterRecords(DataFileDocument& doc, int firstMass, int lastMass)
{
    auto clampIndex = [&](qint32& index) {
        index = doc.recordCount > 0 ? std::clamp<qint32>(index, 0, doc.recordCount - 1) : 0;
    };
    clampIndex(doc.scanViewIndex);
    clampIndex(doc.scanViewIndex2);

    const AcquisitionSwitches& sw = doc.scanSwitches;
    const int points = doc.pointsCount;
    if (doc.recordCount > 0) {
        const auto& values = doc.records[size_t(doc.scanViewIndex)].values;
        std::copy_n(values.begin(), points, doc.latestSpectrum.begin() + firstMass);
        size_t next = size_t(points);
        if (sw.tp)
            doc.latestTp = values[next++];
        if (sw.analog1)
            doc.latestAnalog1 = values[next++];
        if (sw.analog2)
            doc.latestAnalog2 = values[next++];
    } else {
        std::fill_n(doc.latestSpectrum.begin() + firstMass, points, 1.0e-15f);
        doc.latestTp = doc.latestAnalog1 = doc.latestAnalog2 = 1.0e-15f;
    }

    const int channelsInRange = lastMass - firstMass + 1;
    for (int ch = 1; ch <= TrendInScanChannels; ++ch) {
        qint32& mass = doc.trendInScanMass[size_t(ch)];
        qint32& on = doc.trendInScanOn[size_t(ch)];
        if (mass < firstMass) {
            mass = firstMass;
            on = 0;
        } else if (mass > lastMass) {
            mass = lastMass;
            on = 0;
        }
        if (ch > channelsInRange) {
            mass = 0;
            on = 0;
        }
    }
    qint32& selector = doc.trendInScanMass[DataFileDocument::TrendInScanSelector];
    if ((selector == 1 && !sw.tp) || (selector == 2 && !sw.analog1) || (selector == 3 && !sw.analog2))
        selector = 0;
}

} // namespace

RecordShape scanRecordShape(const DataFileDocument& doc, const DataFileContext& ctx)
{
    return RecordShape{doc.fileVersion, false, doc.pointsCount + doc.scanSwitches.count(), ctx.wideTime};
}

void writeScanBody(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx)
{
    const RecipeImage& rc = doc.recipe;
    w.writeI16(recipeGet<qint16>(rc, rcp::ScanFirstMass));
    w.writeI16(recipeGet<qint16>(rc, rcp::ScanLastMass));
    w.writeI32(doc.dispFirstMassScan);
    w.writeI32(doc.dispLastMassScan);
    w.writeI32(doc.cursorScan);
    writeRunGroup(w, rc, rcp::ScanRun);
    w.writeI32(recipeGet<qint32>(rc, rcp::ScanJudgment));
    w.writeI32(recipeGet<qint32>(rc, rcp::ScanKeep));
    // Per mass and level the enable first, then the three value sets.
    for (int m = 0; m < rcp::ScanRows; ++m) {
        for (int k = 0; k < 4; ++k) {
            w.writeI32(recipeGet<qint32>(rc, rcp::scanThresholdEnable(m, k)));
            for (int vs = 0; vs < 3; ++vs)
                w.writeFloat(recipeGet<float>(rc, rcp::scanThresholdValue(m, vs, k)));
        }
    }
    for (const RawBlock& b : AlarmBlocks)
        w.writeBytes(QByteArrayView(rc.data() + b.at, b.bytes));
    w.writeI32(doc.dispScanNum);
    writeMainGraphAxes(w, doc);
    writeSubGraphAxes(w, doc);
    writeSwitches(w, doc.scanSwitches);
    for (qint32 shown : doc.subGraphShown)
        w.writeI32(shown);
    w.writeI32(doc.subGraphCount);
    for (int i = 0; i < DataFileDocument::TrendInScanSlots; ++i) {
        w.writeI32(doc.trendInScanOn[size_t(i)]);
        w.writeI32(doc.trendInScanMass[size_t(i)]);
    }
    w.writeI32(doc.lotLinked);
    w.writeI32(doc.trendInScanWidth);
    w.writeI32(doc.hScale);
    w.writeTime(doc.runStartTime);

    releaseRecordsForAppend(doc, ctx);
    w.writeI32(doc.recordCount);
    w.writeI32(doc.pointsCount);
    w.writeI32(doc.scanViewIndex);
    w.writeI32(doc.scanViewIndex2);
    writeZeros(w, ReservedBytes);
}

void writeScanRecords(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx, int fileType)
{
    writeRecords(w, doc, ctx, scanRecordShape(doc, ctx), fileType);
}

void writeScanData(ArchiveWriter& w, DataFileDocument& doc, const DataFileContext& ctx)
{
    writeScanBody(w, doc, ctx);
    writeRecordsAndTrailer(w, doc, ctx, scanRecordShape(doc, ctx));
}

BodyReadResult readScanData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx)
{
    BodyReadResult result;
    RecipeImage& rc = doc.recipe;
    const int v = doc.fileVersion;
    SectionReader r(file, pos);

    qint16 firstMass = 0, lastMass = 0;
    r.readI16(firstMass);
    r.readI16(lastMass);
    recipeSet<qint16>(rc, rcp::ScanFirstMass, firstMass);
    recipeSet<qint16>(rc, rcp::ScanLastMass, lastMass);
    r.readI32(doc.dispFirstMassScan);
    r.readI32(doc.dispLastMassScan);
    r.readI32(doc.cursorScan);
    readRunGroup(r, rc, rcp::ScanRun);

    if (v >= 18 && !doc.variant) {
        qint32 judgment = 0, keep = 0;
        r.readI32(judgment);
        r.readI32(keep);
        recipeSet<qint32>(rc, rcp::ScanJudgment, judgment);
        recipeSet<qint32>(rc, rcp::ScanKeep, keep);
        for (int m = 0; m < rcp::ScanRows; ++m) {
            for (int k = 0; k < 4; ++k) {
                qint32 enable = 0;
                r.readI32(enable);
                recipeSet<qint32>(rc, rcp::scanThresholdEnable(m, k), enable);
                for (int vs = 0; vs < 3; ++vs) {
                    float value = 0;
                    r.readFloat(value);
                    recipeSet<float>(rc, rcp::scanThresholdValue(m, vs, k), value);
                }
            }
        }
    }
    for (const RawBlock& b : AlarmBlocks) {
        if (v >= 22)
            r.readBytes(rc.data() + b.at, b.bytes);
        else
            std::memset(rc.data() + b.at, 0, size_t(b.bytes));
    }
    r.readI32(doc.dispScanNum);
    readMainGraphAxes(r, doc);
    readSubGraphAxes(r, doc);
    readSwitches(r, doc.scanSwitches);
    recipeSet<qint32>(rc, rcp::SwitchTp, doc.scanSwitches.tp);
    recipeSet<qint32>(rc, rcp::SwitchAnalog1, doc.scanSwitches.analog1);
    recipeSet<qint32>(rc, rcp::SwitchAnalog2, doc.scanSwitches.analog2);
    for (qint32& shown : doc.subGraphShown)
        r.readI32(shown);
    qint32 storedCount = 0;
    r.readI32(storedCount);
    doc.subGraphCount = countShownSubGraphs(doc.scanSwitches, doc.subGraphShown);
    // A gauge on analog input 1 of the automatic measurement owns that input.
    if (doc.analog1.dataType == 0 && ctx.gaugeTypeOf(doc.sensorNo) != 0 && recipeGet<quint8>(rc, rcp::Mode) == 1) {
        doc.subGraphShown[1] = 0;
        doc.subGraphCount = countShownSubGraphs(doc.scanSwitches, doc.subGraphShown);
    }
    doc.extraValues = doc.scanSwitches.count();
    readTrendInScan(r, doc);
    if (v >= 25)
        r.readI32(doc.lotLinked);
    r.readI32(doc.trendInScanWidth);
    r.readI32(doc.hScale);
    r.readTime(doc.runStartTime);
    qint32 count = 0;
    r.readI32(count);
    r.readI32(doc.pointsCount);
    r.readI32(doc.scanViewIndex);
    r.readI32(doc.scanViewIndex2);
    if (!r.ok()) {
        result.formatError = true;
        return result;
    }
    if (v >= 2)
        skipUpTo(r, ReservedBytes);
    r.commit();

    // The spectrum of a record lies on the masses first .. first + points - 1.
    if (firstMass < 0 || firstMass > 400 || lastMass < 0 || lastMass > 400 || count < 0 || doc.pointsCount < 0
        || doc.pointsCount > DataFileDocument::Masses - firstMass) {
        result.formatError = true;
        return result;
    }

    const bool autoInterval = recipeGet<qint32>(rc, rcp::ScanRun + 8) != 0;
    doc.scanIntervalMs = autoInterval ? doc.pointsCount * dwellMsOfSpeed(recipeGet<quint8>(rc, rcp::Speed))
                                      : qint32(qint64(recipeGet<qint32>(rc, rcp::ScanRun + 12)) * 100);

    result = readRecordsAndTrailer(file, pos, count, scanRecordShape(doc, ctx), ctx, 0, doc);
    result.declaredCount = count;
    if (result.formatError)
        return result;
    // A file read behind others (a join) brings only its records: the
    // table's records before its own are of another file, perhaps of
    // another shape, and the spectrum shown is the first file's.
    if (!ctx.readBehindHeldRecords)
        setScanDisplayAfterRecords(doc, firstMass, lastMass);
    return result;
}

} // namespace ztx
