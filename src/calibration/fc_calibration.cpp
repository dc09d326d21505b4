#include "calibration/fc_calibration.h"

#include "datafiles/measure_math.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"
#include "platform/value_text.h"
#include "protocol/number_codes.h"

#include <memory>

namespace ztx {

namespace {

// The exponent of the value printed with "%.5e" (the sign included).
int printedExponent(double v)
{
    const QByteArray text = formatText("%.5e", v);
    const qsizetype e = text.indexOf('e');
    return e < 0 ? 0 : text.mid(e + 1).toInt();
}

// The readout's reply buffer.
constexpr int kReadoutCapacity = 256;

} // namespace

FcCalibrationEntry fcProposal(bool first, bool pdwHead, int pressureUnit, double g, float sensFc1, float sensFc2)
{
    const double k = unitFactor(pressureUnit);
    if (!first)
        return {sensFc1, float(sensFc2 / k)};
    static const double pdw[] = {0.005, 3.75e-5, 5e-5};
    static const double other[] = {0.0005, 3.75e-6, 5e-6};
    const int row = pressureUnit == 0 ? 0 : pressureUnit == 1 ? 1 : 2;
    const double p0 = pdwHead ? pdw[row] : other[row];
    const double current = g != 0.0 ? p0 / g / k : 0.0;
    // Three digits, as the dialog shows it.
    return {float(p0), float(textToDouble(formatText("%.2e", current)))};
}

FcEntryCheck checkFcEntry(float pressure, float ionCurrent, int pressureUnit)
{
    if (ionCurrent < 1e-14f || ionCurrent > 1e-5f)
        return FcEntryCheck::CurrentOutOfRange;
    const float ratio = pressure / ionCurrent;
    const float factor = float(ratio / unitFactor(pressureUnit));
    // The unit's factor in Pa must have a one-digit exponent as well: the
    // ratio in Torr or mbar may pass where the factor sent does not.
    if (ionCurrent > pressure || printedExponent(ratio) > 9 || printedExponent(factor) > 9)
        return FcEntryCheck::Abnormal;
    return FcEntryCheck::Ok;
}

void runFcCalibration(CPendrixZTXDoc& doc, FcCalibrationDialog& dialog)
{
    const std::weak_ptr<const int> alive = doc.lifetime();
    const auto commands = [&doc]() { return doc.neighbours().commands; };
    const auto send = [&](const QByteArray& text, const QString& label) {
        SensorCommands* c = commands();
        return c ? c->SendCommand(text, label) : 0;
    };
    const int n = doc.SensorNo();
    AppState& app = doc.app();

    send("CM0", QStringLiteral("Old power supply"));
    if (alive.expired())
        return;
    QByteArray reply;
    SensorCommands* c = commands();
    const int read = c ? c->SendCommandMulti("DP2", reply, kReadoutCapacity) : 0;
    if (alive.expired())
        return;
    const std::optional<double> g = read ? fcFactorFromReadout(reply.constData(), reply.size()) : std::nullopt;
    if (!g) {
        if (SensorWindow* w = doc.neighbours().window)
            w->MessageBox(QStringLiteral("DP2 Failed!!"), QString(), BoxOk);
    } else {
        SensorSettings& s = app.sensorSettings[size_t(n)];
        const int unit = app.PressureUnit;
        const FcCalibrationEntry proposal =
            fcProposal(s.SensFCCalibFirst != 0, doc.HeadFamily == 1, unit, *g, s.SensFC1, s.SensFC2);
        const std::optional<FcCalibrationEntry> entry = dialog.run(proposal, unit);
        if (alive.expired())
            return;
        if (entry) {
            const double k = unitFactor(unit);
            const float factor = float(double(entry->pressure) / double(entry->ionCurrent) / k);
            const QByteArray command = fcSensitivityCommand(factor);
            if (!command.isEmpty() && send(command, QStringLiteral("Setting the FC sensitivity factor"))) {
                if (alive.expired())
                    return;
                s.SensFC1 = entry->pressure;
                s.SensFC2 = float(entry->ionCurrent * k);
                s.SensFCCalibFirst = 0;
                doc.SensFC1 = s.SensFC1;
                doc.SensFC2 = s.SensFC2;
                doc.fcSensitivity = {doc.SensFC1, doc.SensFC2};
                doc.fcConversion = doc.SensFC2 != 0.0f ? doc.SensFC1 / doc.SensFC2 : 0.0f;
                if (doc.collector == 1)
                    doc.ActiveSensitivity = doc.fcConversion;
            }
            if (alive.expired())
                return;
        }
    }
    send("CM2", QStringLiteral("TarnovaRGA Standard"));
}

} // namespace ztx
