#include "calibration/he_initial_value.h"

#include "platform/number_text.h"
#include "platform/private_profile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ztx {

HeCurrentOffer heCurrentOffer(float current)
{
    constexpr int kMaxSteps = 20;
    if (!std::isfinite(current) || current <= 0)
        return {0.0f, kMaxSteps};
    char text[64];
    std::snprintf(text, sizeof text, "%1.3E", double(current));
    double v = std::strtod(text, nullptr) + 1e-20;
    int e = 0;
    while (v < 1.0 && e < kMaxSteps) {
        v *= 10;
        ++e;
    }
    return {float(double(current) * std::pow(10.0, e)), e};
}

float heCurrentOf(float mantissa, int exponent)
{
    return float(double(mantissa) * std::pow(10.0, -exponent));
}

bool writeHeInitialValue(const QString& file, int sensor, float current, const QByteArray& setDate)
{
    const QByteArray section = "Sensor" + QByteArray::number(sensor);
    return WritePrivateProfileString(section, "InitialIon", formatE("%.2e", double(current)), file)
           && WritePrivateProfileString(section, "SetDate", setDate, file);
}

} // namespace ztx
