// The analog output start check: before the start command of a measurement
// goes out, the outputs of both boards must find their mass numbers among
// the recipe's measured channels in a unit they can show.
#include "interfaces/analog_boards.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAnalogStart, "ztx.interfaces.analogstart")

namespace ztx {

namespace {

constexpr const char* kStopCaption = "Stop measurement";

const char* const kMassMissingText =
    "Analog output setting conditions are not correct. Stop measurement. \n"
    "To execute measurement, set the analog output conditions correctly or switch off the analog output.";
const char* const kMassNotMeasuredText =
    "Analog output setting conditions are not correct. Stop measurement. \n"
    "To execute measurement, change the mass number to be output to \"Measure\" or switch off the analog output.";
const char* const kBoard1PpmText =
    "The vertical axis unit is set to [ppm]. Stop measurement. \n"
    "To execute measurement, set the vertical axis unit to [A] or [Pa] or switch off the analog output.";
const char* const kVersion2NotAText = "[A] is not chosen.An analog output is not performed.";

// The version-2 refusal for a unit that is not [A]: "Pa", "Torr", "mbar" or "ppm".
QString version2UnitText(const QString& unit)
{
    return QStringLiteral("The vertical axis unit is set to [%1]. Stop measurement. \n"
                          "To execute measurement, set the vertical axis unit to [A] or switch off the analog output.")
        .arg(unit);
}

QString programUnitName(int pressureUnit)
{
    switch (pressureUnit) {
    case 1: return QStringLiteral("Torr");
    case 2: return QStringLiteral("mbar");
    default: return QStringLiteral("Pa");
    }
}

// The recipe channel 0..19 that carries `mass` first, or -1.
int channelOfMass(const RecipeRecord& recipe, int mass)
{
    for (int i = 0; i < kRecipeChannels; ++i)
        if (recipe.channelMass[i] == mass)
            return i;
    return -1;
}

constexpr int kUnitIonCurrent = 0;
constexpr int kUnitPpm = 2;

} // namespace

int AnalogOutputBoards::showBox(const CPendrixZTXDoc* doc, const QString& text, int kind)
{
    const QString caption = QString::fromLatin1(kStopCaption);
    if (doc && doc->neighbours().window)
        return doc->neighbours().window->MessageBox(text, caption, kind);
    return box_ ? box_(text, caption, kind) : AnswerOk;
}

bool AnalogOutputBoards::CheckAnalogOutputStart(CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    const RecipeRecord& recipe = doc.Recipe;
    const int refusal = BoxOk | BoxIconExclamation;

    // Board 1.
    if (app_.AnaOutFlag && n >= 1 && n <= kSensors && recipe.mode == MeasureTrend
        && app_.analogOut.sensors[size_t(n)].OutFlag) {
        const int i = channelOfMass(recipe, app_.analogOut.sensors[size_t(n)].OutMassNo);
        if (i < 0) {
            showBox(&doc, QString::fromLatin1(kMassMissingText), refusal);
            return false;
        }
        if (!recipe.channelOn[i]) {
            showBox(&doc, QString::fromLatin1(kMassNotMeasuredText), refusal);
            return false;
        }
        doc.AnalogOutChannelIndex = i;
        if (recipe.trendUnitY == kUnitPpm) {
            showBox(&doc, QString::fromLatin1(kBoard1PpmText), refusal);
            return false;
        }
    }

    // Version 2.
    if (!version2Active() || n != 1 || doc.measureMode != MeasureTrend)
        return true;
    bool mapped = false;
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        const AnalogOut2ChannelSetting& c = app_.analogOut.channels[size_t(k)];
        if (!c.OutFlag)
            continue;
        const int i = channelOfMass(recipe, c.OutMassNo);
        if (i < 0) {
            // Passed over without a box, but never with another channel's
            // value: the output shows 0 V for the whole run, and says why once.
            doc.AnalogOut2ChannelIndex[size_t(k)] = -1;
            board2_.OutputVolt(0.0f, k);
            qCInfo(lcAnalogStart).nospace() << "analog output CH" << k + 1 << ": mass " << c.OutMassNo
                                            << " is not measured by the recipe; the output stays at 0 V";
            continue;
        }
        if (!recipe.channelOn[i]) {
            showBox(&doc, QString::fromLatin1(kMassNotMeasuredText), refusal);
            return false;
        }
        doc.AnalogOut2ChannelIndex[size_t(k)] = i;
        mapped = true;
    }
    if (recipe.trendUnitY == kUnitIonCurrent)
        return true;
    if (!mapped)
        return showBox(&doc, QString::fromLatin1(kVersion2NotAText), BoxYesNo | BoxIconExclamation) == AnswerYes;
    const QString unit = recipe.trendUnitY == kUnitPpm ? QStringLiteral("ppm") : programUnitName(app_.PressureUnit);
    showBox(&doc, version2UnitText(unit), refusal);
    return false;
}

} // namespace ztx
