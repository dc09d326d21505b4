// The window-free rules of the sensor control panel and the total-pressure
// setting dialogs: the SEM slider of a head, the hour-meter texts, which
// emission radios a head offers, the pressure texts and ranges of the
// interlock and set-point dialogs and the T.P. coefficient check.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ztx {

struct SensorTypeRecord;

// The SEM voltage slider of a head: positions from its sensor type's lowest
// to highest SEM setting, volts per position by integer division.
struct SemSlider
{
    int posMin = 0;
    int posMax = 0;
    int voltMin = 0;
    int voltMax = 0;
    int step = 0;

    static SemSlider of(const SensorTypeRecord& type);
    // A sensor type with equal or reversed positions, or a step outside
    // 1..500 V, gives a slider nobody can set: its controls are disabled and
    // nothing derived from it is sent.
    bool usable() const { return posMax > posMin && step >= 1 && step <= 500; }
    int clamp(int position) const;
    // The voltage at a position (integer arithmetic).
    int voltageAt(int position) const;
    // The position nearest to a typed voltage, exactly half-way going up,
    // held on the slider.
    int positionOf(double volts) const;
    // A tick at the lowest position and then one per 500 V below the highest.
    std::vector<int> ticks() const;
};

// "V ( %4.3fkV )" of a voltage in V.
QString kiloVoltLabel(double volts);

// "FIL1 : %ld hour" / "FIL2 : %ld hour" (filament 0 or 1) and "SEM  : %ld hour".
QString filamentHoursText(int filament, int hours);
QString semHoursText(int hours);

// One emission-current radio of the panel.
struct EmissionRadio
{
    bool shown = true;
    bool enabled = true;
    QString text; // empty: the template's text
};
using EmissionRadios = std::array<EmissionRadio, 3>;

// The radios 1017, 1018, 1019 of a data file's panel and of a live sensor's
// (a KDW head offers its higher currents only with a recipe of emission
// character 'F').
EmissionRadios fileEmissionRadios(int headFamily);
EmissionRadios liveEmissionRadios(int headFamily, bool measuring, bool highCurrentAllowed);

// The families whose emission index the panel stores (not while measuring).
bool panelStoresEmission(int headFamily);

// ---- the total-pressure dialogs

enum class PressureDialog
{
    TpInterlock = 0,
    TpSetpoint = 1,
    SemInterlock = 2
};

// A pressure in Pa as a dialog shows it in the unit (0 Pa, 1 Torr, 2 mbar):
// exponent form with two decimals and a two-digit exponent (" 5.00e-06").
QString pressureDialogText(float pascals, int pressureUnit);
// The value a dialog's text stores in Pa: the text read as a number, x133.32
// for Torr, x100 for mbar.
float pressureFromDialogText(const QString& text, int pressureUnit);
// Whether the text's number lies in the unit's range (bounds included); any
// other unit has no range.
bool pressureInRange(const QString& text, int pressureUnit);
// The range message of a dialog and unit, its box caption, the "does not
// operate" message, the dialog's caption with the sensor number.
QString pressureRangeMessage(PressureDialog dialog, int pressureUnit);
QString pressureMessageCaption(PressureDialog dialog);
QString pressureInactiveMessage(PressureDialog dialog);
QString pressureDialogCaption(PressureDialog dialog, int sensor);
// "Pa", "Torr" or "mbar" (any other unit).
QString pressureUnitLabel(int pressureUnit);

// The T.P. coefficient as its text reads it (float), when it lies in
// 0.009..100 (compared in double).
std::optional<float> acceptedTpCoefficient(const QString& text);
inline constexpr const char* kTpCoefficientMessage =
    "Please set total pressure coefficient\n within the range of 0.01 - 100.00 ";

} // namespace ztx
