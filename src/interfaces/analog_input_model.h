// The analog-input settings as the two "Analog Input Setting" dialogs show
// them: the gauge list and its reverse mapping, the 18 pressures of the PG
// and JT1 lists, the range texts and limits of the automatic measurement's
// pressures by gauge and unit, the unit conversions and the profile keys the
// dialogs' command writes.
#pragma once

#include "settings/profile_settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace ztx {

class PrivateProfileFile;

struct GaugeEntry
{
    const char* name;
    int PRange;
    int kind;
};

inline constexpr int kGaugeEntries = 11;
// The ch1 and ch2 gauge lists of both dialogs, in their order.
extern const std::array<GaugeEntry, kGaugeEntries> kGaugeList;

// What a gauge choice sets: an index outside the list gives PRange 8, kind 0.
struct GaugeChoice
{
    int PRange = 8;
    int kind = 0;
};
GaugeChoice gaugeChoiceOf(int index);
// The entry shown for a stored pair; a pair that fits none keeps `shown`.
int gaugeEntryOf(int kind, int PRange, int shown);

// The classes of the automatic measurement's pressures.
enum class GaugeClass
{
    IG,   // kinds 0, 3, 4
    PG,   // kind 1
    JT1,  // kind 2
    VKDR, // kind 5
};
GaugeClass gaugeClassOf(int kind);

// The 18 PG/JT1 pressures 0.4 .. 3.8 Pa.
inline constexpr int kListPressures = 18;
float listPressure(int index);
// The list index of a stored PG or JT1 pressure; one equal to no entry gives
// entry 3 (1.0 Pa).
int listIndexOf(float pascals);
// The pressure an index stores: outside 0..17, 1.0 Pa.
float listPressureStored(int index);
// The entries of a pressure list in the program unit: "%.1f" Pa, "%.4f" Torr,
// "%.3f" mbar.
QStringList listPressureTexts(int pressureUnit);

// The range text under the start and end fields for a ch1 gauge entry.
QString pressureRangeText(int gaugeEntry, int pressureUnit);
// The limits (program unit, both included) a start or end value of the
// gauge kind and range code must keep; none for kinds 1 and 2 and for a
// VKDR code that names no range.
struct PressureLimits
{
    double low;
    double high;
};
std::optional<PressureLimits> pressureLimits(int kind, int rangeCode, int pressureUnit);
// A value inside its limits; a text that is no finite number is outside.
bool pressureInLimits(const QString& text, const PressureLimits& limits);
// "Enter a pressure value (start) between %5.2e and %5.2e" (the message of
// the start and the end value alike).
QString pressureRangeMessage(const PressureLimits& limits);

// Pa into the program unit (× 0.0075 Torr, × 0.01 mbar) and back (× 133.32,
// × 100).
double pascalsToUnit(double pascals, int pressureUnit);
double unitToPascals(double shown, int pressureUnit);
// The edit text of a pressure: a blank and "%.2e" with a two-digit exponent.
QString pressureEditText(double value);
// The Pa value of an edit text: the text shown at opening keeps the stored
// value exactly (the unit round trip would drift it); another text is read
// and converted (a text that is no number reads 0).
float pascalsOfEdit(const QString& text, const QString& shownAtOpening, float stored, int pressureUnit);

// The delay's limits.
inline constexpr int kMesDelayLow = 0;
inline constexpr int kMesDelayHigh = 30;

// Writes the analog-input keys of sensor n's section from its settings:
// "Ana1*", "Ana2*", "GaugeKind" and "GaugeKind2"; with `automatic` also the
// "RemotePress*" keys, the interlock conditions and "MesDelayTime". Every
// other key of the section stays as it is.
void writeAnalogInputKeys(PrivateProfileFile& profile, int sensor, const SensorSettings& settings, bool automatic);

} // namespace ztx
