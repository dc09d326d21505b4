// Arbitrary bytes as a calibration data file (".cal") and as
// AutoMassCalib.INI, through the program's own readers. Nothing may crash;
// a file that is not calibration data leaves the table as it was, and after
// any load the point count is the number of set flags.
#include "calibration/auto_mass_calibration.h"
#include "datafiles/calibration_file.h"
#include "fuzz_check.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    ztx::CalibrationPoints points{};
    for (int m = 0; m <= 400; ++m)
        points[size_t(m)] = {m % 7 == 0 ? 1 : 0, m % 7 == 0 ? 20 * m : -1, 20 * m};
    qint32 count = ztx::countCalibrationPoints(points);
    const ztx::CalibrationPoints before = points;
    const qint32 countBefore = count;
    const ztx::CalibrationFileKind kind = ztx::decodeCalibrationFile(bytes, points, count);
    if (kind == ztx::CalibrationFileKind::NotCalibrationData) {
        check(count == countBefore);
        for (int m = 0; m <= 400; ++m)
            check(points[size_t(m)].dac == before[size_t(m)].dac && points[size_t(m)].set == before[size_t(m)].set);
    } else {
        check(count == ztx::countCalibrationPoints(points));
        check(ztx::encodeCalibrationFile(points).size() == ztx::kCalibrationFileBytes);
    }
    // Whatever the table holds, the built table stays in the clamp and the
    // conversion stays finite.
    const ztx::DacValues built = ztx::BuildDacTable(points, count);
    for (int m = 1; m <= 400; ++m)
        check(built[size_t(m)] >= 6 && built[size_t(m)] <= 8191);
    const ztx::DacValues table = ztx::dacTableOf(points);
    for (int d : {0, 1, 4095, 8191})
        check(ztx::dacToMass(d, table) >= 0.0f);

    static const QString ini = QStringLiteral("/tmp/ztx-fuzz-automasscalib-%1.INI").arg(::getpid());
    QFile f(ini);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
        f.close();
        for (int sensor : {1, 12}) {
            const ztx::MassChoice choice = ztx::readAutoMassChoice(ini, sensor, 100);
            for (int m = 1; m <= 400; ++m)
                check(choice[size_t(m - 1)] == 0 || (choice[size_t(m - 1)] == 1 && m <= 100));
        }
    }
    return 0;
}
