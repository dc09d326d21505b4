#include "datafiles/calibration_file.h"

#include <algorithm>
#include <cstring>

namespace ztx {

namespace {

void putInt32(QByteArray& out, qint32 v)
{
    const quint32 u = quint32(v);
    for (int i = 0; i < 4; ++i)
        out.append(char((u >> (8 * i)) & 0xFF));
}

qint32 int32At(const char* p)
{
    quint32 u = 0;
    for (int i = 0; i < 4; ++i)
        u |= quint32(quint8(p[i])) << (8 * i);
    return qint32(u);
}

bool signatureIs(const QByteArray& bytes, const char* signature)
{
    return std::memcmp(bytes.constData(), signature, kCalibrationSignatureBytes) == 0;
}

void readRecords(const QByteArray& bytes, CalibrationPoints& points, int masses)
{
    const char* p = bytes.constData() + kCalibrationSignatureBytes;
    for (int m = 1; m <= masses; ++m, p += kCalibrationRecordBytes) {
        CalibrationPoint& c = points[size_t(m)];
        c.set = quint8(p[0]);
        c.pointDac = int32At(p + 1);
        c.dac = int32At(p + 5);
    }
}

} // namespace

QByteArray encodeCalibrationFile(const CalibrationPoints& points)
{
    QByteArray out(kCalibrationFileSignature, kCalibrationSignatureBytes); // the NUL included
    out.reserve(kCalibrationFileBytes);
    for (int m = 1; m <= kCalibrationMasses; ++m) {
        const CalibrationPoint& c = points[size_t(m)];
        out.append(char(c.set & 0xFF));
        putInt32(out, c.pointDac);
        putInt32(out, c.dac);
    }
    return out;
}

CalibrationFileKind decodeCalibrationFile(const QByteArray& bytes, CalibrationPoints& points, qint32& count)
{
    if (bytes.size() == kCalibrationFileBytes && signatureIs(bytes, kCalibrationFileSignature)) {
        readRecords(bytes, points, kCalibrationMasses);
        count = countCalibrationPoints(points);
        return CalibrationFileKind::Current;
    }
    if (bytes.size() == kOldCalibrationFileBytes && signatureIs(bytes, kOldCalibrationFileSignature)) {
        readRecords(bytes, points, 300);
        const qint64 base = points[300].dac;
        for (int m = 301; m <= 399; ++m) {
            CalibrationPoint& c = points[size_t(m)];
            c.set = 0;
            c.pointDac = -1;
            c.dac = qint32(std::min<qint64>(base + 20 * (m - 300), kBuiltDacMax));
        }
        count = countCalibrationPoints(points);
        return CalibrationFileKind::Old;
    }
    return CalibrationFileKind::NotCalibrationData;
}

} // namespace ztx
