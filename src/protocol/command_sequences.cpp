#include "protocol/command_sequences.h"

#include "platform/number_text.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_commands.h"
#include "recipes/recipe_record.h"

#include <cmath>

namespace ztx {

namespace {

const QString kEmissionLabel = QStringLiteral("Emission Current setting");
const QString kCollectorLabel = QStringLiteral("Collector select");
const QString kSemLabel = QStringLiteral("SEM voltage setting");
const QString kFilamentLabel = QStringLiteral("Filament select");
const QString kMovingAverageLabel = QStringLiteral("Moving average setting");
const QString kAmplificationLabel = QStringLiteral("Amplification factor setting");
const QString kInterlockLabel = QStringLiteral("Total pressure interlock setting");
const QString kSetpointLabel = QStringLiteral("Total pressure setpoint setting");
const QString kModeLabel = QStringLiteral("Mode setting");
const QString kMassRangeLabel = QStringLiteral("Setting of mass number to measure");
const QString kSpeedLabel = QStringLiteral("Speed setting");
const QString kIonizationLabel = QStringLiteral("Ionization voltage setting");
const QString kChannelLabel = QStringLiteral("Channel setting");

constexpr int kHeadKdw = 3;

void add(CommandSteps& steps, QByteArray text, const QString& label)
{
    // A value that has no command form gives an empty text; sending nothing
    // is better than a text the sensor would misread.
    if (!text.isEmpty())
        steps.push_back({std::move(text), label});
}

// The value the four digits carry back, for the check that nothing was held.
bool codeCarries(const QByteArray& code, double pascals)
{
    const std::optional<double> back = decodePressureSetting(code.constData(), code.size(), 0);
    if (!back || !(pascals > 0) || !std::isfinite(pascals))
        return false;
    // Two decimals of mantissa: the printing may round by half a unit of the
    // last digit.
    return std::fabs(*back - pascals) <= pascals * 0.006;
}

void addPressure(TotalPressurePlan& plan, const char* head, double pascals, const QString& label)
{
    const QByteArray code = pressureSettingCode(pascals);
    if (!codeCarries(code, pascals)) {
        plan.heldValues.push_back(QStringLiteral("%1 %2 Pa sent as %3%4")
                                      .arg(QLatin1String(head), QString::fromLatin1(formatE("%.2e", pascals)),
                                           QLatin1String(head), QString::fromLatin1(code)));
    }
    add(plan.steps, QByteArray(head) + code, label);
}

} // namespace

int runCommandSteps(const CommandSteps& steps, const SendCommandFn& send, bool goOn)
{
    int ok = 1;
    for (const CommandStep& step : steps) {
        if (!send(step.text, step.label)) {
            ok = 0;
            if (!goOn)
                break;
        }
    }
    return ok;
}

QByteArray emissionCommand(int headFamily, int emissionIndex)
{
    switch (headFamily) {
    case 1: return emissionIndex != 0 ? "IE400" : "IE100";
    case 3: return emissionIndex == 0 ? "IE005" : emissionIndex == 1 ? "IE050" : "IE100";
    case 4: return emissionIndex != 0 ? "IE500" : "IE050";
    case 5: return emissionIndex == 0 ? "IE001" : QByteArray();
    default: return {};
    }
}

QByteArray amplificationCommand(int index)
{
    static const char* const texts[] = {"RA", "RH5", "RH8", "RH12"};
    return index >= 0 && index < 4 ? QByteArray(texts[index]) : QByteArray();
}

SensorSettingsPlan sensorSettingsPlan(const SensorSetup& setup)
{
    SensorSettingsPlan plan;
    CommandSteps& steps = plan.steps;
    // The emission current cannot change under a running sweep.
    if (!setup.measuring)
        add(steps, emissionCommand(setup.headFamily, setup.emissionIndex), kEmissionLabel);

    const bool sem = setup.collector == int(CollectorChoice::Sem);
    const QByteArray semText = command::semSetting(setup.semSetting, setup.fourDigitSem);
    if (setup.measureMode == 5) {
        if (!setup.measuring)
            add(steps, setup.filament == 1 ? "FB" : "FA", kFilamentLabel);
        return plan;
    }
    if (!setup.measuring) {
        add(steps, sem ? "SS" : "SF", kCollectorLabel);
        plan.collectorChosen = true;
        plan.activeCollector = sem ? CollectorChoice::Sem : CollectorChoice::FaradayCup;
        if (sem)
            add(steps, semText, kSemLabel);
        add(steps, setup.filament == 1 ? "FB" : "FA", kFilamentLabel);
        add(steps, "IH01", kMovingAverageLabel);
        add(steps, amplificationCommand(setup.amplification), kAmplificationLabel);
        return plan;
    }
    if (sem) {
        add(steps, semText, kSemLabel);
        plan.holdTrend = setup.measureMode == 2 && setup.trendHoldSetting;
    }
    return plan;
}

double sensorPressureSetting(double pascals, int headFamily, int emissionIndex)
{
    if (headFamily == kHeadKdw) {
        if (emissionIndex == 0)
            return pascals / 10;
        if (emissionIndex == 2)
            return pascals * 2;
    }
    return pascals;
}

TotalPressurePlan totalPressurePlan(int what, const TotalPressureSetup& setup)
{
    TotalPressurePlan plan;
    const auto value = [&](float pascals) {
        return sensorPressureSetting(double(pascals), setup.headFamily, setup.emissionIndex);
    };
    if (what == 0) {
        addPressure(plan, "TP", value(setup.tpInterlock), kInterlockLabel);
        return plan;
    }
    if (what == 1 || what == 2) {
        if (setup.tpInterlockActive) {
            addPressure(plan, "TP", value(setup.tpInterlock), kInterlockLabel);
        } else {
            add(plan.steps, "TP0000", kInterlockLabel);
            plan.interlockLampNotSet = true;
        }
    }
    if (what == 1 || what == 3) {
        if (setup.tpSetpointActive) {
            addPressure(plan, "EP", value(setup.tpSetpoint), kSetpointLabel);
        } else {
            add(plan.steps, "EP0000", kSetpointLabel);
            plan.setpointLampNotSet = true;
        }
    }
    return plan;
}

int sweepPosition(const std::array<qint32, 401>& dac, int mass, int sweepLength)
{
    const int m = qBound(0, mass, 400);
    const int position = int(dac[size_t(m)] / 20) + 1;
    return sweepLength > 0 ? qMin(position, sweepLength) : position;
}

CommandSteps recipeDownloadSteps(const RecipeRecord& recipe, SweepRange sweep)
{
    CommandSteps steps;
    const int mode = recipe.mode;
    add(steps, command::measureMode(mode), kModeLabel);
    if (mode == MeasureDegas)
        return steps;
    if (mode == MeasureScan)
        add(steps, command::massRange(recipe.scanFirstMass, recipe.scanLastMass), kMassRangeLabel);
    else if (mode == MeasureAnalog)
        add(steps, command::massRange(sweep.start, sweep.end), kMassRangeLabel);
    add(steps, command::speed(recipe.speedIndex), kSpeedLabel);
    add(steps, command::ionizationVoltage(recipe.ionizationVoltage), kIonizationLabel);
    if (mode == MeasureTrend || mode == MeasureHeLeak) {
        for (int k = 1; k <= kRecipeChannels; ++k) {
            const int i = k - 1;
            add(steps, command::channel(k, recipe.channelOn[i] ? recipe.channelMass[i] : 0), kChannelLabel);
        }
    } else if (mode == MeasureCalibration) {
        const int mass = recipe.run.calibrationMethod != 0 ? recipe.run.semGainMass : recipe.run.calibrationMass;
        for (int k = 1; k <= kRecipeChannels; ++k)
            add(steps, command::channel(k, k == 1 ? mass : 0), kChannelLabel);
    }
    return steps;
}

} // namespace ztx
