#include "interfaces/edpms_texts.h"

#include "platform/clock.h"
#include "platform/number_text.h"

#include <cstring>

namespace ztx {

namespace {

// The host knows the models by these codes; the name must match as a whole.
constexpr std::array<const char*, 13> kModelCodes{"PDW051", "PDW052", "MDW101", "MDW102", "MDW201",
                                                  "MDW202", "KDW202", "KDW402", "LXB101", "Reserved",
                                                  "TDW2-201F", "TDW202", "TDW302"};
constexpr std::array<int, 6> kSpeeds{50, 100, 200, 500, 1000, 2000};
constexpr std::array<const char*, 5> kReferenceTexts{"Calib:", "TP   :", "Ana1 :", "Ana2 :", "TP from Host :"};
constexpr std::array<const char*, 3> kAnalogTypeTexts{"Press :", "Temp  :", "Linear:"};

enum Family { FamilyPdw = 1, FamilyKdw = 3, FamilyTdw2201F = 4, FamilyTdw = 5 };

const char* unitText(int unit)
{
    return unit == 0 ? "Pa  :" : unit == 1 ? "Torr:" : "mbar:";
}

double fromPascal(double pa, int unit)
{
    return unit == 0 ? pa : unit == 1 ? pa * 0.0075 : pa * 0.01;
}

// Every TDW other than the TDW2-201F has only the 0 setting; any other
// setting still writes a field, so the host always counts 41 fields.
const char* emissionText(int family, int e)
{
    switch (family) {
    case FamilyPdw: return e == 0 ? "100:" : "400:";
    case FamilyKdw: return e == 0 ? "005:" : e == 1 ? "050:" : "100:";
    case FamilyTdw2201F: return e == 0 ? "050:" : "500:";
    case FamilyTdw: return e == 0 ? "001:" : "000:";
    default: return "000:";
    }
}

void appendAnalog(QByteArray& out, const EdpmsAnalogInput& a)
{
    out += a.type >= 0 && a.type < int(kAnalogTypeTexts.size()) ? kAnalogTypeTexts[size_t(a.type)] : kAnalogTypeTexts[0];
    out += formatTextC("%02d:", a.pRange);
    out += formatTextC("%+06d:", a.tMax);
    out += formatTextC("%+06d:", a.tMin);
    out += FormatSciValue(a.a, true) + ':';
    out += FormatSciValue(a.b, true) + ':';
}

QByteArray analogValue(const std::optional<double>& v, int type)
{
    if (!v)
        return kEdpmsNoSignedValue;
    return type == 1 ? FormatSignedFixed3(*v) : FormatSciValue(*v, true);
}

} // namespace

QByteArray FormatSciValue(double value, bool withSign)
{
    return formatEC(withSign ? "%+.2E" : "%.2E", value);
}

QByteArray FormatSignedFixed3(double value)
{
    QByteArray text = formatTextC("%+.3f", value);
    while (text.size() < 9)
        text.insert(1, '0');
    return text;
}

QByteArray buildResultHeader(const EdpmsHeaderInput& in)
{
    QByteArray out;
    out.reserve(kEdpmsHeaderMax);
    out += formatTextC("%d_RESULT:%02d:", in.unit, in.sampleCount);
    int model = -1;
    for (size_t i = 0; i < kModelCodes.size(); ++i)
        if (in.modelName == kModelCodes[i])
            model = int(i);
    // A model the host does not know, and a speed out of the table, carry the
    // unit number, as they always have.
    out += formatTextC("%02d:", model >= 0 ? model : in.unit);
    out += formatTextC("%02d:", in.recipeNo);
    for (int k = 0; k < kEdpmsHeaderChannels; ++k)
        out += in.channelOn[size_t(k)] ? formatTextC("%03d:", in.channelMass[size_t(k)]) : QByteArray("000:");
    const bool speedKnown = in.speedIndex >= 0 && in.speedIndex < int(kSpeeds.size());
    out += formatTextC("%04d:", speedKnown ? kSpeeds[size_t(in.speedIndex)] : in.unit);
    if (in.intervalMs < 1000)
        out += formatTextC("%.2f:", double(in.intervalMs) / 1000.0);
    else
        out += formatTextC("%04d:", in.intervalMs / 1000);
    out += unitText(in.pressureUnit);
    out += in.dataType == 0 ? "A   :" : in.dataType == 2 ? "ppm :" : unitText(in.pressureUnit);
    out += in.reference >= 0 && in.reference < int(kReferenceTexts.size()) ? kReferenceTexts[size_t(in.reference)]
                                                                          : kReferenceTexts[0];
    out += FormatSciValue(in.sensPressure) + ':';
    out += FormatSciValue(in.sensCurrent) + ':';
    const bool ig = in.gaugeKind == 0 || in.gaugeKind == 3;
    out += ig ? "IG:" : "PG:";
    out += FormatSciValue(fromPascal(in.startPressurePa, in.pressureUnit)) + ':';
    appendAnalog(out, in.analog[0]);
    appendAnalog(out, in.analog[1]);
    out += in.sem ? "SEM:" : "FC :";
    out += formatTextC("%+.3f:", -in.semVolts / 1000.0);
    out += emissionText(in.family, in.emission);
    out += formatTextC("%03d:", in.background ? in.backgroundMass : 0);
    out += formatTextC("%03d", in.family == FamilyPdw ? in.arCoef : 0);
    // The slot holds 299 characters; a longer header is cut, its CR kept.
    if (out.size() > kEdpmsHeaderMax - 1)
        out.truncate(kEdpmsHeaderMax - 1);
    out += '\r';
    return out;
}

QByteArray partialResultHeader(QByteArrayView header, int count)
{
    QByteArray out(header.data(), header.size());
    const qsizetype at = out.indexOf("_RESULT:");
    if (at < 0 || out.size() < at + 11)
        return out;
    const QByteArray digits = formatTextC("%02d", qBound(0, count, 99));
    out[at + 8] = digits[0];
    out[at + 9] = digits[1];
    out[at + 10] = ':';
    return out;
}

QByteArray buildDataLine(int lineNo, const EdpmsLineInput& in)
{
    QByteArray out;
    out.reserve(240);
    out += formatTextC("%02d:", lineNo);
    const CTime t(in.time);
    out += formatTextC("%04d%02d%02d%02d%02d%02d%03d:", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                       t.GetMinute(), t.GetSecond(), qBound(0, in.millis, 999));
    out += in.tp ? FormatSciValue(*in.tp) : QByteArray(kEdpmsNoValue);
    out += ':';
    out += analogValue(in.analog1, in.analog1Type);
    out += ':';
    out += analogValue(in.analog2, in.analog2Type);
    for (int k = 0; k < kEdpmsHeaderChannels; ++k) {
        out += formatTextC(":CH%02d_", k + 1);
        const auto& v = in.channel[size_t(k)];
        out += v ? FormatSciValue(*v) : QByteArray(kEdpmsNoValue);
    }
    out += '\r';
    return out;
}

} // namespace ztx
