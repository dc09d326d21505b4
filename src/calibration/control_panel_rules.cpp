#include "calibration/control_panel_rules.h"

#include "platform/number_text.h"
#include "platform/value_text.h"
#include "settings/sensor_type_table.h"

#include <cmath>

namespace ztx {

SemSlider SemSlider::of(const SensorTypeRecord& type)
{
    SemSlider s;
    s.posMin = type.semLowPosition;
    s.voltMin = type.semLowVolt;
    s.posMax = type.semHighPosition;
    s.voltMax = type.semHighVolt;
    // Equal positions would divide by zero; such a slider is not usable.
    s.step = s.posMax != s.posMin ? (s.voltMax - s.voltMin) / (s.posMax - s.posMin) : 0;
    return s;
}

int SemSlider::clamp(int position) const
{
    if (posMax < posMin)
        return posMin;
    return position < posMin ? posMin : position > posMax ? posMax : position;
}

int SemSlider::voltageAt(int position) const
{
    return (position - posMin) * step + voltMin;
}

int SemSlider::positionOf(double volts) const
{
    if (!usable())
        return posMin;
    const double p = (volts - voltMin) / step + posMin + 0.5;
    if (!std::isfinite(p))
        return posMin;
    if (p <= posMin)
        return posMin;
    if (p >= posMax)
        return posMax;
    return clamp(int(p));
}

std::vector<int> SemSlider::ticks() const
{
    std::vector<int> out;
    if (!usable())
        return out;
    const int every = 500 / step;
    for (int p = posMin; p < posMax; p += every > 0 ? every : 1)
        out.push_back(p);
    return out;
}

QString kiloVoltLabel(double volts)
{
    return QString::fromLatin1(formatText("V ( %4.3fkV )", volts / 1000.0));
}

// "FIL1 : %ld hour", "FIL2 : %ld hour" and "SEM  : %ld hour": plain digits,
// put together without the formatter (each opening of the panel makes them).
QString filamentHoursText(int filament, int hours)
{
    return (filament == 1 ? QStringLiteral("FIL2 : ") : QStringLiteral("FIL1 : ")) + QString::number(hours)
           + QStringLiteral(" hour");
}

QString semHoursText(int hours)
{
    return QStringLiteral("SEM  : ") + QString::number(hours) + QStringLiteral(" hour");
}

EmissionRadios fileEmissionRadios(int headFamily)
{
    EmissionRadios r;
    for (EmissionRadio& e : r)
        e.enabled = false;
    switch (headFamily) {
    case 1:
        r[2].shown = false;
        break;
    case 3:
        r[0].text = QStringLiteral("50uA");
        r[1].text = QStringLiteral("500uA");
        break;
    case 4:
        r[0].text = QStringLiteral("50uA");
        r[1].text = QStringLiteral("500uA");
        r[2].shown = false;
        break;
    case 5:
        r[0].text = QStringLiteral("10uA");
        break;
    default:
        for (EmissionRadio& e : r)
            e.shown = false;
    }
    return r;
}

EmissionRadios liveEmissionRadios(int headFamily, bool measuring, bool highCurrentAllowed)
{
    EmissionRadios r;
    switch (headFamily) {
    case 1:
        r[0].enabled = r[1].enabled = !measuring;
        r[2].shown = false;
        break;
    case 3:
        r[0].text = QStringLiteral("50uA");
        r[1].text = QStringLiteral("500uA");
        r[0].enabled = !measuring;
        r[1].enabled = r[2].enabled = !measuring && highCurrentAllowed;
        break;
    case 4:
        r[0].text = QStringLiteral("50uA");
        r[1].text = QStringLiteral("500uA");
        r[0].enabled = r[1].enabled = !measuring;
        r[2].shown = false;
        break;
    case 5:
        r[0].text = QStringLiteral("10uA");
        for (EmissionRadio& e : r)
            e.enabled = false;
        break;
    default:
        r[0].enabled = r[1].enabled = false;
        r[2].shown = false;
    }
    return r;
}

bool panelStoresEmission(int headFamily)
{
    return headFamily == 1 || headFamily == 3 || headFamily == 4;
}

namespace {

double unitFactor(int unit)
{
    return unit == 1 ? 0.0075 : unit == 2 ? 0.01 : 1.0;
}

struct Range
{
    double low;
    double high;
};

std::optional<Range> unitRange(int unit)
{
    switch (unit) {
    case 0:
        return Range{1e-8, 9.9};
    case 1:
        return Range{7.5e-11, 0.0742};
    case 2:
        return Range{1e-10, 0.099};
    default:
        return std::nullopt;
    }
}

} // namespace

QString pressureDialogText(float pascals, int pressureUnit)
{
    // The three-digit exponent of "%10.2e" cut to two: first 7, last 2.
    const QByteArray full = formatText("%10.2e", double(pascals * float(unitFactor(pressureUnit))));
    if (full.size() < 9)
        return QString::fromLatin1(full);
    return QString::fromLatin1(full.left(7) + full.right(2));
}

float pressureFromDialogText(const QString& text, int pressureUnit)
{
    float v = float(textToDouble(text.toLatin1()));
    if (pressureUnit == 1)
        v = float(v * 133.32);
    else if (pressureUnit == 2)
        v = float(v * 100.0);
    return v;
}

bool pressureInRange(const QString& text, int pressureUnit)
{
    const std::optional<Range> r = unitRange(pressureUnit);
    if (!r)
        return true;
    const double v = textToDouble(text.toLatin1());
    return v >= r->low && v <= r->high;
}

QString pressureRangeMessage(PressureDialog dialog, int unit)
{
    const char* range = unit == 1   ? "within the range of 7.5e-11 - 7.42e-2Torr."
                        : unit == 2 ? "within the range of 1e-10 - 9.9e-2mbar."
                                    : "within the range of 1e-8 - 9.9Pa. ";
    const char* lead = dialog == PressureDialog::TpInterlock
                           ? "Please set pressure by which the total pressure interlock\n is operated "
                       : dialog == PressureDialog::TpSetpoint
                           ? "Please set pressure to output the total pressure\n setpoint "
                           : "Please set pressure by which the SEM interlock\n is operated ";
    return QString::fromLatin1(lead) + QString::fromLatin1(range);
}

QString pressureMessageCaption(PressureDialog dialog)
{
    return dialog == PressureDialog::TpInterlock  ? QStringLiteral("T.P. interlock setting")
           : dialog == PressureDialog::TpSetpoint ? QStringLiteral("T.P. setpoint setting")
                                                  : QStringLiteral("SEM interlock setting");
}

QString pressureInactiveMessage(PressureDialog dialog)
{
    return dialog == PressureDialog::TpInterlock  ? QStringLiteral("T.P. interlock does not operate.")
           : dialog == PressureDialog::TpSetpoint ? QStringLiteral("T.P. setpoint does not operate.")
                                                  : QStringLiteral("SEM interlock does not operate.");
}

QString pressureDialogCaption(PressureDialog dialog, int sensor)
{
    return pressureMessageCaption(dialog) + QStringLiteral(" Sensor %1").arg(sensor);
}

QString pressureUnitLabel(int unit)
{
    return unit == 0 ? QStringLiteral("Pa") : unit == 1 ? QStringLiteral("Torr") : QStringLiteral("mbar");
}

std::optional<float> acceptedTpCoefficient(const QString& text)
{
    const float v = float(textToDouble(text.toLatin1()));
    // 0.009, not the message's 0.01, held as a float as the value is: 0.01
    // as a float lies just below 0.01, and 0.009 typed must pass too.
    if (double(v) < double(0.009f) || v > 100.0f)
        return std::nullopt;
    return v;
}

} // namespace ztx
