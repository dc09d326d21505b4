#include "datafiles/body_common.h"

namespace ztx {

void writeYAxisEntry(ArchiveWriter& w, const YAxisEntry& e)
{
    w.writeI32(e.maxMantissa);
    w.writeI32(e.maxExponent);
    w.writeI32(e.minMantissa);
    w.writeI32(e.minExponent);
}

void readYAxisEntry(ArchiveReader& r, YAxisEntry& e)
{
    r.readI32(e.maxMantissa);
    r.readI32(e.maxExponent);
    r.readI32(e.minMantissa);
    r.readI32(e.minExponent);
}

void writeMainGraphAxes(ArchiveWriter& w, const DataFileDocument& doc)
{
    w.writeI32(doc.logScale[0]);
    writeYAxisEntry(w, doc.yAxis[0]);
    writeYAxisEntry(w, doc.yAxis[4]);
    writeYAxisEntry(w, doc.yAxis[8]);
}

void readMainGraphAxes(ArchiveReader& r, DataFileDocument& doc)
{
    r.readI32(doc.logScale[0]);
    readYAxisEntry(r, doc.yAxis[0]);
    readYAxisEntry(r, doc.yAxis[4]);
    if (doc.fileVersion >= 4)
        readYAxisEntry(r, doc.yAxis[8]);
    else
        doc.yAxis[8] = YAxisEntry{1, 8, 1, 0};
}

void writeSubGraphAxes(ArchiveWriter& w, const DataFileDocument& doc)
{
    for (int g = 1; g <= 3; ++g) {
        w.writeI32(doc.logScale[size_t(g)]);
        writeYAxisEntry(w, doc.yAxis[size_t(g)]);
    }
}

void readSubGraphAxes(ArchiveReader& r, DataFileDocument& doc)
{
    for (int g = 1; g <= 3; ++g) {
        r.readI32(doc.logScale[size_t(g)]);
        readYAxisEntry(r, doc.yAxis[size_t(g)]);
    }
}

qint32 countShownSubGraphs(const AcquisitionSwitches& s, const std::array<qint32, 3>& shown)
{
    return (s.tp != 0 && shown[0] != 0) + (s.analog1 != 0 && shown[1] != 0) + (s.analog2 != 0 && shown[2] != 0);
}

} // namespace ztx
