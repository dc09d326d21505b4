#include "calibration/auto_mass_calibration.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"

#include <QFile>

#include <algorithm>

namespace ztx {

namespace {

QByteArray sectionOf(int sensorNo)
{
    return formatText("Sensor%d", sensorNo);
}

constexpr int kPeakWindow = 5;
constexpr double kPeakOverNoise = 10.0;

} // namespace

MassChoice readAutoMassChoice(const QString& file, int sensorNo, int maximumMass)
{
    MassChoice choice{};
    const PrivateProfileFile ini = PrivateProfileFile::load(file);
    const QByteArray section = sectionOf(sensorNo);
    for (int m = 1; m <= std::min(maximumMass, 400); ++m)
        choice[size_t(m - 1)] = ini.getInt(section, formatText("%ld", m), 0) == 1 ? 1 : 0;
    return choice;
}

bool writeAutoMassChoice(const QString& file, int sensorNo, const MassChoice& choice, QString* error)
{
    const QByteArray section = sectionOf(sensorNo);
    return changePrivateProfileFile(
        file,
        [&](PrivateProfileFile& ini) {
            for (int m = 1; m <= 400; ++m) {
                const QByteArray key = formatText("%ld", m);
                if (choice[size_t(m - 1)] == 1)
                    ini.setString(section, key, QByteArrayView("1"));
                else if (ini.hasKey(section, key))
                    ini.setString(section, key, std::nullopt);
            }
        },
        error);
}

AutoMassSearch searchMassPeaks(const float* sweep, int points, const DacValues& table, const MassChoice& choice)
{
    AutoMassSearch out;
    points = std::clamp(points, 0, 8192);
    std::vector<float> mass(size_t(std::max(points, 0)));
    double noiseSum = 0;
    int noiseCount = 0;
    for (int i = 0; i < points; ++i) {
        mass[size_t(i)] = dacToMass(i, table);
        if (mass[size_t(i)] >= 9.5f && mass[size_t(i)] <= 10.5f) {
            noiseSum += sweep[i];
            ++noiseCount;
        }
    }
    out.noiseLevel = noiseCount ? noiseSum / noiseCount : 0.0;
    for (int m = 1; m <= 400; ++m) {
        if (choice[size_t(m - 1)] != 1)
            continue;
        const auto at = std::find_if(mass.begin(), mass.end(), [m](float x) { return x >= float(m); });
        const int nominal = int(at - mass.begin());
        if (at == mass.end() || nominal - kPeakWindow < 0 || nominal + kPeakWindow >= points) {
            out.rangeOverMass = m;
            return out;
        }
        int best = nominal - kPeakWindow;
        for (int i = best + 1; i <= nominal + kPeakWindow; ++i)
            if (sweep[i] > sweep[best])
                best = i;
        if (!(double(sweep[best]) > kPeakOverNoise * out.noiseLevel)) {
            out.points.push_back({m, nominal});
            continue;
        }
        if (best == nominal - kPeakWindow || best == nominal + kPeakWindow) {
            out.rangeOverMass = m;
            return out;
        }
        out.points.push_back({m, best});
    }
    return out;
}

QString rangeOverText(int mass, int maximumMass)
{
    return QString::fromLatin1(formatText("Range Over. amu=%ld amu(max)=%ld", mass, maximumMass));
}

QString autoMassCalibLogFile(int sensorNo)
{
    return programFile(QString::fromLatin1(formatText("AutoMassCalib_%02ld.log", sensorNo)));
}

void writeAutoMassCalibLog(int sensorNo, const QByteArray& text)
{
    QFile f(autoMassCalibLogFile(sensorNo));
    if (!f.open(QIODevice::Append))
        return;
    f.write(CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S") + ' ' + text + "\r\n");
    f.flush();
}

} // namespace ztx
