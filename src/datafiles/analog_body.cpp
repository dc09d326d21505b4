#include "datafiles/analog_body.h"

#include "datafiles/body_common.h"
#include "datafiles/data_file.h"
#include "datafiles/data_file_io.h"

#include <QFile>

#include <algorithm>
#include <new>

namespace ztx {

namespace {

constexpr int ReservedBytes = 1024;
constexpr int LegacyMasses = 300;
constexpr int LegacyPoints = LegacyMasses * AnalogPointsPerMass;
constexpr int ExtendedMasses = 400;
constexpr int DacMax = 8191;
constexpr float ExtendedPadding = 1.0e-14f;

bool extendedLayout(const DataFileDocument& doc)
{
    return doc.analogExtension != 0;
}

int storedMassCount(const DataFileDocument& doc)
{
    return std::clamp<qint32>(doc.analogMassCount, 0, AnalogMaxMassCount);
}

void writeSweep(ArchiveWriter& w, const STRUCT_Data_Analog& sweep, int points)
{
    writeFloats(w, sweep.point.data(), points);
}

void writeSweeps(ArchiveWriter& w, const DataFileDocument& doc, int points)
{
    const auto& list = doc.sweepList;
    const qsizetype n = qsizetype(list.size());
    if (!doc.analogWholeFileMark || n == 0) {
        writeSweep(w, doc.displaySweep, points);
        return;
    }
    // A Save As: the extended layout puts the display sweep in place of entry 0.
    const bool extended = extendedLayout(doc);
    writeSweep(w, extended ? doc.displaySweep : list[0], points);
    for (qsizetype k = 1; k < n; ++k) {
        w.writeI32(qint32(extended ? k : k + 1));
        writeSweep(w, list[size_t(k)], points);
    }
}

// The 300-mass layout carries no calibration above mass 300: it continues
// the DAC table in whole mass steps.
void extendCalibrationAbove300(DataFileDocument& doc)
{
    const qint32 base = doc.calibration[LegacyMasses].dac;
    for (int m = LegacyMasses + 1; m < ExtendedMasses; ++m) {
        CalibrationPoint& p = doc.calibration[size_t(m)];
        p.set = 0;
        p.pointDac = -1;
        p.dac = qint32(std::min<qint64>(qint64(base) + qint64(AnalogPointsPerMass) * (m - LegacyMasses), DacMax));
    }
}

ArchiveStatus openExisting(QFile& file, const QString& path)
{
    file.setFileName(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return ArchiveStatus::FileError;
    return ArchiveStatus::Ok;
}

} // namespace

int analogStoredPoints(const DataFileDocument& doc)
{
    return extendedLayout(doc) ? storedMassCount(doc) * AnalogPointsPerMass : LegacyPoints;
}

void writeAnalogData(ArchiveWriter& w, DataFileDocument& doc, QIODevice* device)
{
    const RecipeImage& rc = doc.recipe;
    w.writeI16(recipeGet<qint16>(rc, rcp::AnalogFirstMass));
    w.writeI16(recipeGet<qint16>(rc, rcp::AnalogLastMass));
    w.writeI32(doc.dispFirstMassAnalog);
    w.writeI32(doc.dispLastMassAnalog);
    w.writeI32(doc.cursorAnalog);
    writeMainGraphAxes(w, doc);
    w.writeTime(doc.analogStartTime);
    if (device && w.flush())
        doc.endTimePosition = device->pos();
    w.writeTime(doc.analogEndTime);
    w.writeI32(doc.dispAnalogNum);
    writeZeros(w, ReservedBytes);
    const bool extended = extendedLayout(doc);
    if (extended)
        w.writeI16(qint16(storedMassCount(doc)));
    const int masses = extended ? ExtendedMasses : LegacyMasses;
    for (int m = 1; m <= masses; ++m) {
        const CalibrationPoint& p = doc.calibration[size_t(m)];
        w.writeI32(p.set);
        w.writeI32(p.pointDac);
        w.writeI32(p.dac);
    }
    writeSweeps(w, doc, analogStoredPoints(doc));
}

AnalogReadResult readAnalogData(QByteArrayView file, qint64& pos, DataFileDocument& doc, const DataFileContext& ctx)
{
    AnalogReadResult result;
    RecipeImage& rc = doc.recipe;
    SectionReader r(file, pos);
    qint16 first = 0, last = 0;
    r.readI16(first);
    r.readI16(last);
    recipeSet<qint16>(rc, rcp::AnalogFirstMass, first);
    recipeSet<qint16>(rc, rcp::AnalogLastMass, last);
    r.readI32(doc.dispFirstMassAnalog);
    r.readI32(doc.dispLastMassAnalog);
    r.readI32(doc.cursorAnalog);
    readMainGraphAxes(r, doc);
    r.readTime(doc.analogStartTime);
    r.readTime(doc.analogEndTime);
    r.readI32(doc.dispAnalogNum);
    doc.calibrationSetCount = 0;
    if (!r.ok()) {
        result.formatError = true;
        return result;
    }
    if (doc.fileVersion >= 2)
        skipUpTo(r, ReservedBytes);

    const bool extended = extendedLayout(doc);
    float padding = 0.0f;
    int masses = LegacyMasses;
    if (extended) {
        qint16 m = 0;
        if (!r.readI16(m) || m < 0 || m > AnalogMaxMassCount) {
            result.formatError = true;
            return result;
        }
        doc.analogMassCount = m;
        masses = ExtendedMasses;
        padding = ExtendedPadding;
    } else {
        doc.analogMassCount = doc.sensorType.number[3];
    }
    for (int m = 1; m <= masses; ++m) {
        CalibrationPoint& p = doc.calibration[size_t(m)];
        r.readI32(p.set);
        r.readI32(p.pointDac);
        r.readI32(p.dac);
        doc.calibrationSetCount += p.set != 0;
    }
    const int points = analogStoredPoints(doc);
    if (!readFloats(r, doc.displaySweep.point.data(), points)) {
        result.formatError = true;
        return result;
    }
    if (extended)
        std::fill(doc.displaySweep.point.begin() + points, doc.displaySweep.point.end(), padding);
    else
        extendCalibrationAbove300(doc);

    doc.sweepList.clear();
    doc.sweepCounter = 1;
    try {
        doc.sweepList.push_back(doc.displaySweep);
        while (r.remaining() != 0) {
            qint32 index = 0;
            if (!r.readI32(index)) {
                result.formatError = true;
                return result;
            }
            if (qint64(doc.sweepList.size()) >= ctx.maxSweeps) {
                result.tooManySweeps = true;
                break;
            }
            STRUCT_Data_Analog& sweep = doc.sweepList.emplace_back();
            sweep.point.fill(padding);
            if (!readFloats(r, sweep.point.data(), points)) {
                result.formatError = true;
                return result;
            }
            ++doc.sweepCounter;
        }
    } catch (const std::bad_alloc&) {
        result.tooManySweeps = true;
    }
    r.commit();
    result.abnormalCount = qint64(doc.sweepCounter) != qint64(doc.sweepList.size());
    return result;
}

AnalogRunResult saveAnalogRunSweep(const QString& path, DataFileDocument& doc, const DataFileContext& ctx)
{
    AnalogRunResult result;
    if (doc.sweepCounter <= 1 || !QFile::exists(path)) {
        // The first finished sweep, or a run file that is gone: the whole file.
        const bool firstSweep = doc.sweepCounter <= 1;
        const bool mark = doc.analogWholeFileMark;
        doc.analogWholeFileMark = !firstSweep;
        result.status = saveDataFile(path, doc, ctx);
        doc.analogWholeFileMark = mark;
        result.wholeFile = true;
        if (firstSweep || result.status != ArchiveStatus::Ok)
            return result;
    } else {
        QFile file;
        if (openExisting(file, path) == ArchiveStatus::Ok && doc.endTimePosition >= 0
            && doc.endTimePosition + 12 <= file.size() && file.seek(doc.endTimePosition)) {
            ArchiveWriter w(&file);
            w.writeTime(doc.analogEndTime);
            w.flush();
            result.status = w.status();
        }
        if (result.status != ArchiveStatus::Ok)
            return result;
    }
    QFile file;
    if (openExisting(file, path) != ArchiveStatus::Ok || !file.seek(file.size()))
        return result; // skipped, as a file that cannot be opened always was
    ArchiveWriter w(&file);
    w.writeI32(doc.sweepCounter - 1);
    writeSweep(w, doc.workingSweep, analogStoredPoints(doc));
    w.flush();
    result.status = w.status();
    return result;
}

} // namespace ztx
