#include "measure/sem_calibration.h"

#include "platform/number_text.h"
#include "platform/write_failures.h"

#include <QFile>

#include <algorithm>

namespace ztx::semcal {

bool allInWindow(std::span<const float> values, double target)
{
    const double low = 0.85 * target, high = 1.15 * target;
    return std::all_of(values.begin(), values.end(), [&](float v) { return v >= low && v <= high; });
}

namespace {

// Up by `up` or down by `down` within lowest..highest; at the bound already
// in that direction the limit is reached.
SemStep stepWithin(bool raise, int setting, int lowest, int highest, int by)
{
    if (raise)
        return setting < highest ? SemStep{false, std::min(setting + by, highest)} : SemStep{true, setting};
    return setting > lowest ? SemStep{false, std::max(setting - by, lowest)} : SemStep{true, setting};
}

} // namespace

SemStep targetCurrentStep(int kind, int setting, int lowest, int highest, double V, double W)
{
    const bool raise = V > W;
    int by = 1;
    if (kind == 2 && (raise ? V >= 10 * W : W >= 10 * V))
        by = 10;
    return stepWithin(raise, setting, lowest, highest, by);
}

SemStep gainStep(int kind, int setting, int lowest, int highest, double g, double E)
{
    const bool raise = g > E;
    int by = 1;
    if (kind == 2)
        by = (raise ? g >= 2 * E : E >= 2 * g) ? 50 : 20;
    return stepWithin(raise, setting, lowest, highest, by);
}

float mean(std::span<const float> values)
{
    if (values.empty())
        return 0.0f;
    float sum = 0.0f;
    for (float v : values)
        sum += v;
    return sum / float(values.size());
}

namespace {

const char* unitName(int pressureUnit)
{
    return pressureUnit == 0 ? "[Pa]\",   " : pressureUnit == 1 ? "[Torr]\", " : "[mbar]\", ";
}

QByteArray stampCells(const LogStamp& at, const char* afterDate)
{
    return formatText("\"%4d/%02d/%02d\",", at.year, at.month, at.day) + afterDate
           + formatText("\"%02d:%02d:%02d\",  ", at.hour, at.minute, at.second);
}

QByteArray kilovolts(int semVolts)
{
    return formatText("%.3f\r\n", -double(semVolts) / 1000.0);
}

} // namespace

QByteArray targetLogHeader(int pressureUnit)
{
    return QByteArray("\"Calib. date\", \"Time\",     \"Mass No.\", \"Calib. press.") + unitName(pressureUnit)
           + "\"Calib. current[A]\", \"SEM voltage at end[kV]\"\r\n";
}

QByteArray targetLogRow(const LogStamp& at, int mass, float pressure, float current, int semVolts)
{
    return stampCells(at, "  ") + formatText("%3d,        ", mass) + formatText("%3.2E,             ", pressure)
           + formatText("%3.2E,           ", current) + kilovolts(semVolts);
}

QByteArray gainLogHeader(int pressureUnit)
{
    return QByteArray("\"Calib. date\", \"Time\",     \"Mass No.\", \"FC Ion Current[A]\", \"TP during FC")
           + unitName(pressureUnit) + "\"SEM Ion Current[A]\", \"TP during SEM" + unitName(pressureUnit)
           + "\"Setting Gain\", \"SEM voltage at end[kV]\"\r\n";
}

QByteArray gainLogRow(const LogStamp& at, int mass, float fcCurrent, float fcPressure, float semCurrent,
                      float semPressure, int gain, int semVolts)
{
    const char* cell = "%3.2E,            ";
    return stampCells(at, " ") + formatText("%3d,          ", mass) + formatText(cell, fcCurrent)
           + formatText(cell, fcPressure) + formatText(cell, semCurrent) + formatText(cell, semPressure)
           + formatText("  %d,           ", gain) + kilovolts(semVolts);
}

bool appendLogRow(const QString& path, const QByteArray& header, const QByteArray& row)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reportWriteFailure(path, file.errorString());
        return false;
    }
    QByteArray bytes;
    if (file.size() == 0)
        bytes = header;
    bytes += row;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        reportWriteFailure(path, file.errorString());
        return false;
    }
    reportWriteSuccess(path);
    return true;
}

} // namespace ztx::semcal
