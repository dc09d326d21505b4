#include "legacy_writer.h"

#include "platform/archive.h"

#include <QBuffer>

using namespace ztx;

namespace {

class Out
{
public:
    Out() : buffer_(&bytes_), w_((buffer_.open(QIODevice::WriteOnly), &buffer_)) {}
    ArchiveWriter& w() { return w_; }
    QByteArray take()
    {
        w_.flush();
        return bytes_;
    }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    ArchiveWriter w_;
};

template <class T>
T at(const DataFileDocument& d, int offset)
{
    return recipeGet<T>(d.recipe, offset);
}

void header(ArchiveWriter& w, const DataFileDocument& d, const LegacyOptions& o)
{
    const int v = o.version;
    w.writeString(o.variantSignature ? QByteArray("MIROK PendrixZTX 4052") : legacySignature(v));
    w.writeI32(d.sensorNo);
    if (v >= 23) {
        w.writeString(d.chamberName);
        w.writeString(d.equipmentName);
    }
    w.writeI32(d.recipeNo);
    w.writeString(d.comment);
    w.writeString(d.recipeName);
    w.writeI32(d.sensorTypeIndex);
    const quint8 mode = at<quint8>(d, rcp::Mode);
    w.writeU8(mode);
    w.writeU8(at<quint8>(d, rcp::IonVoltage));
    w.writeU8(at<quint8>(d, rcp::Speed));
    w.writeU8(at<quint8>(d, mode == 2 ? rcp::TrendDataType : rcp::ScanDataType));
    w.writeU8(at<quint8>(d, mode == 2 ? rcp::TrendReference : rcp::ScanReference));
    w.writeU8(at<quint8>(d, rcp::SaveMode));
    w.writeString(QByteArray(d.sensorType.name.data()));
    const auto& n = d.sensorType.number;
    w.writeI16(qint16(n[3]));
    w.writeI16(qint16(n[2]));
    w.writeI32(n[5]);
    for (int k = 6; k <= 9; ++k)
        w.writeI16(qint16(n[size_t(k)]));
    w.writeI32(n[10]);
    w.writeI16(qint16(n[11]));
    w.writeI16(qint16(n[12]));
    w.writeI32(n[13]);
    w.writeI16(qint16(n[14]));
    w.writeI16(qint16(n[15]));
    w.writeI32(n[16]);
    w.writeI32(n[17]);
    w.writeI16(qint16(n[18]));
    for (qint32 x : {d.collector, d.filament, d.ampRange, d.semHv, d.filamentButtonBits[0], d.filamentButtonBits[1],
                     d.filamentButtonBits[2]})
        w.writeI32(x);
    const SensitivityPair& s = d.collector == 0 ? d.semSensitivity : d.fcSensitivity;
    w.writeFloat(s.pressure);
    w.writeFloat(s.current);
    auto analog = [&](const AnalogInputSettings& a) {
        for (qint32 x : {a.dataType, a.conversion, a.highestTemp, a.lowestTemp})
            w.writeI32(x);
        w.writeFloat(a.a);
        w.writeFloat(a.b);
    };
    analog(d.analog1);
    const auto& g = d.gaugePressure;
    if (v >= 8)
        w.writeFloat(g[GaugeIg].start);
    if (v >= 12)
        w.writeFloat(g[GaugeIg].end);
    if (v >= 8)
        w.writeFloat(g[GaugePgJr1].start);
    if (v >= 12) {
        w.writeFloat(g[GaugePgJr1].end);
        w.writeFloat(g[GaugePgJt1].start);
        w.writeFloat(g[GaugePgJt1].end);
    }
    if (v >= 26) {
        for (int i = GaugeVkdr1; i <= GaugeVkdr1000; ++i) {
            w.writeFloat(g[size_t(i)].start);
            w.writeFloat(g[size_t(i)].end);
        }
    }
    if (v >= 8)
        w.writeI32(d.gaugeType);
    if (v >= 15)
        w.writeI32(d.analog2Curve);
    analog(d.analog2);
    if (v >= 2)
        w.writeI32(d.analogExtension);
    if (v >= 3)
        w.writeI32(d.pressureUnit);
    if (v >= 5)
        w.writeU8(at<quint8>(d, rcp::Linearity));
    if (v >= 7) {
        w.writeI32(d.emission);
        w.writeI32(d.semInterlock);
        w.writeFloat(d.semInterlockPressure);
    }
    if (v >= 9) {
        w.writeI32(d.backgroundMass);
        w.writeI32(mode == 1 ? d.scanBaseLine : d.trendBaseLine);
        w.writeI32(d.arCoefficient);
        w.writeI32(d.arActive);
    }
}

void axes(ArchiveWriter& w, const DataFileDocument& d, int v)
{
    w.writeI32(d.logScale[0]);
    for (int e : {0, 4, 8}) {
        if (e == 8 && v < 4)
            continue;
        const YAxisEntry& y = d.yAxis[size_t(e)];
        for (qint32 x : {y.maxMantissa, y.maxExponent, y.minMantissa, y.minExponent})
            w.writeI32(x);
    }
}

void subAxes(ArchiveWriter& w, const DataFileDocument& d)
{
    for (int g = 1; g <= 3; ++g) {
        w.writeI32(d.logScale[size_t(g)]);
        const YAxisEntry& y = d.yAxis[size_t(g)];
        for (qint32 x : {y.maxMantissa, y.maxExponent, y.minMantissa, y.minExponent})
            w.writeI32(x);
    }
}

void zeros(ArchiveWriter& w, int n)
{
    w.writeBytes(QByteArray(n, '\0'));
}

void recordTime(ArchiveWriter& w, qint64 t, const LegacyOptions& o)
{
    const int v = o.version;
    if (o.stream) {
        if (v >= 12)
            w.writeU8(1);
        if (v >= 12 && o.wideTime)
            w.writeI64(t);
        else
            w.writeI32(qint32(t));
    } else {
        if (v >= 12)
            w.writeU8(1);
        if (v >= 12)
            w.writeTime(t);
        else
            w.writeI32(qint32(t)); // the old 32-bit time type
    }
}

void floats(ArchiveWriter& w, const std::vector<float>& values)
{
    for (float f : values)
        w.writeFloat(f);
}

void ending(ArchiveWriter& w, const DataFileDocument& d, const LegacyOptions& o)
{
    if (o.version < 12 || !o.trailer)
        return;
    w.writeU8(2);
    for (const AnalyserProtectionRow& r : d.protection) {
        w.writeI32(r.mass);
        w.writeFloat(r.fcWarning);
        w.writeFloat(r.semWarning);
        w.writeFloat(r.integralOffLimit);
        w.writeFloat(r.measurementIntegralLimit);
    }
}

void scan(ArchiveWriter& w, const DataFileDocument& d, const LegacyOptions& o)
{
    const int v = o.version;
    w.writeI16(at<qint16>(d, rcp::ScanFirstMass));
    w.writeI16(at<qint16>(d, rcp::ScanLastMass));
    w.writeI32(d.dispFirstMassScan);
    w.writeI32(d.dispLastMassScan);
    w.writeI32(d.cursorScan);
    for (int i = 0; i < 4; ++i)
        w.writeI32(at<qint32>(d, rcp::ScanRun + 4 * i));
    if (v >= 18 && !o.variantSignature) {
        w.writeI32(at<qint32>(d, rcp::ScanJudgment));
        w.writeI32(at<qint32>(d, rcp::ScanKeep));
        for (int m = 0; m <= 302; ++m)
            for (int k = 0; k < 4; ++k) {
                w.writeI32(at<qint32>(d, 22624 + 16 * m + 4 * k));
                for (int vs = 0; vs < 3; ++vs)
                    w.writeFloat(at<float>(d, 8080 + 48 * m + 4 * (vs * 4 + k)));
            }
    }
    if (v >= 22) {
        w.writeBytes(QByteArrayView(d.recipe.data() + 27480, 140));
        w.writeBytes(QByteArrayView(d.recipe.data() + 27624, 8));
        w.writeBytes(QByteArrayView(d.recipe.data() + 27632, 44852 - 27632));
    }
    w.writeI32(d.dispScanNum);
    axes(w, d, v);
    subAxes(w, d);
    for (qint32 x : {d.scanSwitches.tp, d.scanSwitches.analog1, d.scanSwitches.analog2, d.subGraphShown[0],
                     d.subGraphShown[1], d.subGraphShown[2], d.subGraphCount})
        w.writeI32(x);
    if (v >= 21) {
        const int pairs = v >= 22 ? 410 : 310;
        for (int i = 0; i < pairs; ++i) {
            w.writeI32(d.trendInScanOn[size_t(i)]);
            w.writeI32(d.trendInScanMass[size_t(i)]);
        }
    } else {
        const int channels = v >= 19 ? 300 : v >= 16 ? 20 : 8;
        w.writeI32(d.trendInScanOn[0]);
        for (int i = 1; i <= channels; ++i) {
            w.writeI32(d.trendInScanOn[size_t(i)]);
            w.writeI32(d.trendInScanMass[size_t(i)]);
        }
        w.writeI32(d.trendInScanMass[301]); // the selector
    }
    if (v >= 25)
        w.writeI32(d.lotLinked);
    w.writeI32(d.trendInScanWidth);
    w.writeI32(d.hScale);
    w.writeTime(d.runStartTime);
    w.writeI32(o.stream ? 0 : d.recordCount);
    w.writeI32(d.pointsCount);
    w.writeI32(d.scanViewIndex);
    w.writeI32(d.scanViewIndex2);
    if (v >= 2)
        zeros(w, 1024);
    for (qint32 i = 0; i < d.recordCount; ++i) {
        const CZTXData& r = d.records[size_t(i)];
        recordTime(w, r.time, o);
        floats(w, r.values);
        if (v >= 17) {
            w.writeBytes(QByteArrayView(r.substrate.data(), 17));
            w.writeBytes(QByteArrayView(r.lotId.data(), 31));
        }
        if (v >= 20) {
            w.writeFloat(r.hostTotalPressure);
            w.writeFloat(r.convCoefficient);
        }
        if (v >= 23)
            w.writeString(QByteArray::number(r.stepId));
        if (v >= 22)
            floats(w, r.calcValues);
    }
    if (!o.stream && v >= 12 && !o.trailer)
        w.writeU8(2);
    ending(w, d, o);
}

void realTimeRow(ArchiveWriter& w, const DataFileDocument& d, int valueRow, int enableRow, int columns)
{
    for (int k = 0; k < columns; ++k) {
        for (int vs = 0; vs < 3; ++vs)
            w.writeFloat(at<float>(d, valueRow + 4 * (vs * columns + k)));
        w.writeI32(at<qint32>(d, enableRow + 4 * k));
    }
}

void trend(ArchiveWriter& w, const DataFileDocument& d, const LegacyOptions& o)
{
    const int v = o.version;
    for (int ch = 1; ch <= 20; ++ch) {
        w.writeI32(at<qint32>(d, 124 + 4 * (ch - 1)));
        w.writeI16(at<qint16>(d, 80 + 2 * (ch - 1)));
        w.writeI32(d.measured[size_t(ch)]);
    }
    w.writeI32(at<qint32>(d, 212));
    w.writeI32(at<qint32>(d, 216));
    w.writeI32(at<qint32>(d, 208));
    if (v >= 11) {
        for (int r = 1; r <= 22; ++r)
            realTimeRow(w, d, 268 + 48 * (r - 1), 1340 + 16 * (r - 1), 4);
    } else {
        const int fileLevels[4] = {0, 3, 1, 2}; // EL, EH, WL, WH
        for (int r = 1; r <= 20; ++r)
            for (int k : fileLevels) {
                for (int vs = 0; vs < (v >= 4 ? 3 : 2); ++vs)
                    w.writeFloat(at<float>(d, 268 + 48 * (r - 1) + 4 * (vs * 4 + k)));
                w.writeI32(at<qint32>(d, 1340 + 16 * (r - 1) + 4 * k));
            }
    }
    if (v >= 17 && o.multiAlarm) {
        const int keep[] = {3260, 4740, 5852, 6964, 8076};
        const int judgment[] = {3256, 4736, 5848, 6960, 8072};
        for (int t = 0; t < 5; ++t) {
            w.writeI32(at<qint32>(d, keep[t]));
            w.writeI32(at<qint32>(d, judgment[t]));
        }
        for (int r = 1; r <= 22; ++r) {
            realTimeRow(w, d, 1832 + 48 * (r - 1), 2904 + 16 * (r - 1), 4);
            realTimeRow(w, d, 3312 + 48 * (r - 1), 4384 + 16 * (r - 1), 4);
            realTimeRow(w, d, 4780 + 36 * (r - 1), 5584 + 12 * (r - 1), 3);
            realTimeRow(w, d, 5892 + 36 * (r - 1), 6696 + 12 * (r - 1), 3);
            realTimeRow(w, d, 7004 + 36 * (r - 1), 7808 + 12 * (r - 1), 3);
        }
    }
    if (v >= 10)
        w.writeI32(at<qint32>(d, 1744));
    for (int i = 0; i < 4; ++i)
        w.writeI32(at<qint32>(d, 1708 + 4 * i));
    w.writeI32(d.dispTrendNum);
    w.writeI32(d.hScale);
    axes(w, d, v);
    subAxes(w, d);
    w.writeI32(d.trendSwitches.tp);
    if (v >= 11) {
        for (int off : {60, 64, 1748, 1752, 1756, 1760, 1764, 1768})
            w.writeI32(at<qint32>(d, off));
    } else {
        w.writeI32(d.trendSwitches.analog1);
        w.writeI32(d.trendSwitches.analog2);
    }
    for (qint32 x : d.subGraphShown)
        w.writeI32(x);
    if (v >= 24 || o.variantSignature)
        w.writeI32(at<qint32>(d, 27620));
    w.writeI32(d.subGraphCount);
    w.writeI32(o.stream ? 0 : d.recordCount);
    w.writeI32(d.measuredCount);
    w.writeI32(d.trendScrollIndex);
    if (v >= 2) {
        w.writeI32(d.barWidth);
        for (qint32 x : d.barChannel)
            w.writeI32(x);
        w.writeI32(d.trendCursor);
    }
    if (v >= 13)
        for (int i = 0; i < 20; ++i)
            w.writeI32(d.thresholdMark[size_t(i)]);
    if (v >= 10) {
        w.writeString(d.chamberName);
        w.writeI32(d.lotLinked);
    }
    if (v >= 2)
        zeros(w, 1024);
    for (qint32 i = 0; i < d.recordCount; ++i) {
        const CZTXData& r = d.records[size_t(i)];
        recordTime(w, r.time, o);
        w.writeDouble(r.elapsed[0]);
        floats(w, r.values);
        if (v >= 10) {
            w.writeBytes(QByteArrayView(r.substrate.data(), v >= 17 ? 17 : 6));
            w.writeBytes(QByteArrayView(r.lotId.data(), 31));
        }
        if (v >= 20) {
            w.writeFloat(r.hostTotalPressure);
            w.writeFloat(r.convCoefficient);
        }
        if (v >= 23)
            w.writeString(QByteArray::number(r.stepId));
    }
    if (!o.stream && v >= 12 && !o.trailer)
        w.writeU8(2);
    ending(w, d, o);
}

void analog(ArchiveWriter& w, const DataFileDocument& d, const LegacyOptions& o)
{
    const int v = o.version;
    w.writeI16(at<qint16>(d, rcp::AnalogFirstMass));
    w.writeI16(at<qint16>(d, rcp::AnalogLastMass));
    w.writeI32(d.dispFirstMassAnalog);
    w.writeI32(d.dispLastMassAnalog);
    w.writeI32(d.cursorAnalog);
    axes(w, d, v);
    w.writeTime(d.analogStartTime);
    w.writeTime(d.analogEndTime);
    w.writeI32(d.dispAnalogNum);
    if (v >= 2)
        zeros(w, 1024);
    const bool extended = d.analogExtension != 0;
    if (extended)
        w.writeI16(qint16(d.analogMassCount));
    for (int m = 1; m <= (extended ? 400 : 300); ++m) {
        w.writeI32(d.calibration[size_t(m)].set);
        w.writeI32(d.calibration[size_t(m)].pointDac);
        w.writeI32(d.calibration[size_t(m)].dac);
    }
    const int points = extended ? d.analogMassCount * 20 : 6000;
    for (size_t s = 0; s < d.sweepList.size(); ++s) {
        if (s > 0)
            w.writeI32(qint32(s));
        for (int p = 0; p < points; ++p)
            w.writeFloat(d.sweepList[s].point[size_t(p)]);
    }
}

} // namespace

QByteArray legacySignature(int version)
{
    if (version <= 3)
        return QByteArray("MIROK ZTX3 ") + QByteArray::number(version == 0 ? 2 : version + 3);
    const int number = version == 4 ? 1 : version == 5 ? 2 : version == 7 ? 4 : version - 3;
    return QByteArray("MIROK PendrixZTX ") + QByteArray::number(number);
}

QByteArray legacyDataFile(const DataFileDocument& doc, const LegacyOptions& options)
{
    Out out;
    header(out.w(), doc, options);
    switch (recipeGet<quint8>(doc.recipe, rcp::Mode)) {
    case 1: scan(out.w(), doc, options); break;
    case 2:
    case 6: trend(out.w(), doc, options); break;
    case 3: analog(out.w(), doc, options); break;
    default: break;
    }
    return out.take();
}
