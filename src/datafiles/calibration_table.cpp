#include "datafiles/calibration_table.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace ztx {

DacValues dacTableOf(const CalibrationPoints& points)
{
    DacValues d{};
    for (size_t m = 0; m < d.size(); ++m)
        d[m] = points[m].dac;
    return d;
}

namespace {

// The differences of two table values taken wide: a file may hold any value,
// and a difference of two ints can leave their range.
qint64 wide(int v)
{
    return qint64(v);
}

} // namespace

float dacToMass(int d, const DacValues& D)
{
    float mass = 0.0f;
    if (d < D[2]) {
        mass = D[2] == D[1] ? 2.0f : float(1.0 + double(wide(d) - D[1]) / double(wide(D[2]) - D[1]));
    } else if (d > D[399]) {
        mass = D[400] == D[399] ? 399.0f : float(400.0 - double(wide(D[400]) - d) / double(wide(D[400]) - D[399]));
    } else {
        int j = 400;
        for (int m = 1; m <= 400; ++m)
            if (d < D[size_t(m)]) {
                j = m;
                break;
            }
        const int k = j - 1;
        const int next = std::min(k + 1, 400);
        if (D[size_t(next)] == D[size_t(k)])
            mass = float(k + 1);
        else
            mass = float(k) + float(wide(d) - D[size_t(k)]) / float(wide(D[size_t(next)]) - D[size_t(k)]);
    }
    if (!(mass >= 0.0f))
        return 0.0f;
    return mass;
}

int proposedMass(float mass, int maximumMass)
{
    const double rounded = std::trunc(double(mass) + 0.5);
    if (!(rounded < double(maximumMass)))
        return maximumMass;
    return int(rounded);
}

namespace {

int builtValue(double v)
{
    if (!(v >= kBuiltDacMin)) // NaN too
        v = kBuiltDacMin;
    v = std::min(v, double(kBuiltDacMax));
    return int(v + 0.5);
}

} // namespace

DacValues BuildDacTable(const CalibrationPoints& points, int count)
{
    struct Point
    {
        int mass;
        double dac;
    };
    std::vector<Point> p;
    for (int m = 1; m <= kCalibrationMasses && int(p.size()) < count; ++m)
        if (points[size_t(m)].set != 0)
            p.push_back({m, double(points[size_t(m)].pointDac)});

    DacValues b{};
    if (p.empty()) {
        for (int m = 1; m <= kCalibrationMasses; ++m)
            b[size_t(m)] = builtValue(20.48 * m - 20.48);
        return b;
    }
    if (p.size() == 1) {
        const double m1 = p[0].mass, d1 = p[0].dac;
        const double slope = (8192.0 - d1) / (400.0 - m1);
        const double intercept = d1 - m1 * slope;
        for (int m = 1; m <= kCalibrationMasses; ++m)
            b[size_t(m)] = builtValue(m <= p[0].mass ? (d1 / m1) * m - d1 / m1 : slope * m + intercept);
        return b;
    }
    // Pair k covers the masses above the pair's lower mass up to its upper
    // one; the first pair also covers everything below, the last everything
    // above.
    size_t k = 0;
    for (int m = 1; m <= kCalibrationMasses; ++m) {
        while (k + 2 < p.size() && m > p[k + 1].mass)
            ++k;
        const Point& a = p[k];
        const Point& c = p[k + 1];
        const double slope = (c.dac - a.dac) / double(c.mass - a.mass);
        b[size_t(m)] = builtValue(slope * m + (a.dac - a.mass * slope));
    }
    return b;
}

bool addCalibrationPoint(CalibrationPoints& points, qint32& count, int m, int dac)
{
    if (m < 1 || m > kCalibrationMasses || points[size_t(m)].set != 0)
        return false;
    points[size_t(m)].set = 1;
    points[size_t(m)].pointDac = dac;
    ++count;
    return true;
}

bool replaceCalibrationPoint(CalibrationPoints& points, int m, int dac)
{
    if (m < 1 || m > kCalibrationMasses || points[size_t(m)].set == 0)
        return false;
    points[size_t(m)].pointDac = dac;
    return true;
}

bool deleteCalibrationPoint(CalibrationPoints& points, qint32& count, int m)
{
    if (m < 1 || m > kCalibrationMasses || points[size_t(m)].set == 0)
        return false;
    points[size_t(m)].set = 0;
    points[size_t(m)].pointDac = -1;
    count = countCalibrationPoints(points);
    return true;
}

void clearCalibrationPoints(CalibrationPoints& points, qint32& count)
{
    for (int m = 1; m <= kCalibrationMasses; ++m) {
        points[size_t(m)].set = 0;
        points[size_t(m)].pointDac = -1;
    }
    count = 0;
}

int massOfPointDac(const CalibrationPoints& points, int dac)
{
    for (int m = 1; m <= kCalibrationMasses; ++m)
        if (points[size_t(m)].set != 0 && points[size_t(m)].pointDac == dac)
            return m;
    return 0;
}

int countCalibrationPoints(const CalibrationPoints& points)
{
    int n = 0;
    for (int m = 1; m <= kCalibrationMasses; ++m)
        n += points[size_t(m)].set != 0;
    return n;
}

} // namespace ztx
