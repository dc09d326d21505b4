// The command layer's sequences: which commands the document sends, in which
// order and with which error label, to set a sensor up, to give it its
// total-pressure interlock and set point, and to download a recipe. Each
// builder is a pure function of the settings it is given, so the order can
// be checked without a sensor; `runCommandSteps` sends a sequence through
// the document's acknowledged command.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <vector>

namespace ztx {

struct RecipeRecord;

// One command of a sequence and the label its failure box names.
struct CommandStep
{
    QByteArray text;
    QString label;

    friend bool operator==(const CommandStep&, const CommandStep&) = default;
};
using CommandSteps = std::vector<CommandStep>;

// The acknowledged command of the document (CPendrixZTXDoc::SendCommand):
// 1 on an acknowledgement, 0 after it has reported the failure itself.
using SendCommandFn = std::function<int(QByteArrayView text, const QString& label)>;

// Sends the steps in order and stops at the first one that fails: the
// failure box has named that step, and the commands after it would only
// spend their tries on a sensor that no longer answers. With `goOn` every
// step is sent all the same, each failure reported by its own box (the
// total-pressure settings, whose two values are independent). 1 when every
// step was acknowledged (also for no steps), else 0.
int runCommandSteps(const CommandSteps& steps, const SendCommandFn& send, bool goOn = false);

// --- the sensor settings (SendSensorSettings) ---------------------------------

enum class CollectorChoice
{
    Sem = 0,
    FaradayCup = 1
};

// What the settings download reads of the document.
struct SensorSetup
{
    int headFamily = 0;        // `HeadFamily` 0..5
    bool fourDigitSem = false; // kind-2 heads take "SE%04d"
    int emissionIndex = 0;     // 0..2
    int measureMode = 0;       // `MeasureMode`
    bool measuring = false;
    int collector = 0; // 0 SEM, 1 Faraday cup
    int semSetting = 0;
    int filament = 0;              // 0 first, 1 second
    int amplification = 0;         // 0..3
    bool trendHoldSetting = false; // hold the trend poll after a SEM change
};

struct SensorSettingsPlan
{
    CommandSteps steps;
    // The collector was chosen: `ActiveSensitivity` becomes the FC or the SEM
    // sensitivity.
    bool collectorChosen = false;
    CollectorChoice activeCollector = CollectorChoice::Sem;
    // A SEM change while a Trend measurement runs: the window holds its trend
    // poll (trend-hold flag, IDT_TREND_SETTLE for settle time + 2000 ms).
    bool holdTrend = false;
};

// The emission-current command of a head family and emission index; empty
// when that family takes none.
QByteArray emissionCommand(int headFamily, int emissionIndex);
// "RA", "RH5", "RH8", "RH12" for amplification 0..3; empty otherwise.
QByteArray amplificationCommand(int index);

SensorSettingsPlan sensorSettingsPlan(const SensorSetup& setup);

// --- total-pressure interlock and set point (SendTotalPressureSettings) -------

struct TotalPressureSetup
{
    int headFamily = 0;
    int emissionIndex = 0;
    float tpInterlock = 0; // Pa
    bool tpInterlockActive = false;
    float tpSetpoint = 0; // Pa
    bool tpSetpointActive = false;
};

// The lamp state of a T.P. lamp whose value is not set.
inline constexpr int kLampNotSet = 3;

struct TotalPressurePlan
{
    CommandSteps steps;
    // The lamps go to kLampNotSet for an inactive value.
    bool interlockLampNotSet = false;
    bool setpointLampNotSet = false;
    // Values the four-digit code cannot carry (it has no exponent sign and one
    // exponent digit: 1.00e-9 to 9.99 Pa) were held inside that range; the
    // texts say which, for the log.
    std::vector<QString> heldValues;
};

// The pressure the sensor is given for a set value: a KDW head works with a
// tenth of it at emission index 0 and with double at index 2.
double sensorPressureSetting(double pascals, int headFamily, int emissionIndex);

// `what`: 1 both, 2 the interlock, 3 the set point, each by its active flag;
// 0 the interlock value whatever its flag says.
TotalPressurePlan totalPressurePlan(int what, const TotalPressureSetup& setup);

// --- the recipe download (SetRecipe) --------------------------------------------

// The sweep positions of an Analog recipe ("FM%03dLM%03d" of Analog).
struct SweepRange
{
    int start = 1;
    int end = 1;
};

// Mode, mass range or sweep range, speed, ionization voltage and the channels
// of the document's recipe copy, in that order; the settings download
// follows them. Scan sends its mass range, Analog its sweep range; Trend and
// He leak their 20 channels (off channels as mass 0); Calibration its
// calibration mass (or the SEM-gain mass) on Ch1; Degas only its mode.
CommandSteps recipeDownloadSteps(const RecipeRecord& recipe, SweepRange sweep);

// The sweep positions of an Analog recipe: min(DAC[mass] / 20 + 1, N), with
// the division truncating. N is the sensor's sweep length.
int sweepPosition(const std::array<qint32, 401>& dac, int mass, int sweepLength);

} // namespace ztx
