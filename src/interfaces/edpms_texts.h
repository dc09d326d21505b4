// The texts the EDPMS client sends: the result header of a unit and the data
// line of one trend record. Both are made from small plain inputs, so they are
// checked byte for byte without a document; the document side fills the
// inputs (edpms_document.h).
//
// Everything on the wire is 8-bit text ending in CR, never LF.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace ztx {

// "%.2E" ("1.23E-05"), or "%+.2E" ("+1.23E-05") with a sign.
QByteArray FormatSciValue(double value, bool withSign = false);
// "%+.3f" with zeros after the sign up to 9 characters: "+0023.500".
QByteArray FormatSignedFixed3(double value);

// The value shown for a value that is not measured.
inline constexpr const char* kEdpmsNoValue = "1.00E-99";
inline constexpr const char* kEdpmsNoSignedValue = "+1.00E-99";

inline constexpr int kEdpmsHeaderChannels = 12;
// A header holds at most this many characters (with its CR).
inline constexpr int kEdpmsHeaderMax = 299;

struct EdpmsAnalogInput
{
    int type = 0;    // 0 pressure, 1 temperature, 2 linear
    int pRange = 0;
    int tMax = 0;
    int tMin = 0;
    double a = 0;
    double b = 0;
};

struct EdpmsHeaderInput
{
    int unit = 0;                  // the sensor number
    int sampleCount = 0;           // `SampleCnt` of the unit
    QByteArray modelName;          // the sensor type's model name
    int recipeNo = 0;
    std::array<bool, kEdpmsHeaderChannels> channelOn{};
    std::array<int, kEdpmsHeaderChannels> channelMass{};
    int speedIndex = 0;            // 0..5
    quint32 intervalMs = 0;        // trend interval
    int pressureUnit = 0;          // 0 Pa, 1 Torr, other mbar
    int dataType = 0;              // 0 ion current, 1 pressure, 2 concentration
    int reference = 0;             // partial-pressure reference 0..4
    bool sem = false;              // the SEM is the detector in use (else the Faraday cup)
    double sensPressure = 0;       // the detector's Amp -> pressure figures
    double sensCurrent = 0;
    int gaugeKind = 0;
    double startPressurePa = 0;    // RemotePress (IG) or RemotePressPG (PG), in Pa
    std::array<EdpmsAnalogInput, 2> analog{};
    double semVolts = 0;           // the SEM voltage figure
    int family = 0;                // 1 PDW, 2 MDW, 3 KDW, 4 TDW2-201F, 5 other TDW, 0 other
    int emission = 0;              // the sensor's emission-current setting
    bool background = false;       // background measurement on
    int backgroundMass = 0;
    int arCoef = 0;
};

// The 41 fields and the CR of the unit's result header.
QByteArray buildResultHeader(const EdpmsHeaderInput& in);

// The header of a partial batch of `count` lines: the two count digits after
// "n_RESULT:" carry the count, every other character stays.
QByteArray partialResultHeader(QByteArrayView header, int count);

struct EdpmsLineInput
{
    qint64 time = 0;               // the record's time stamp, seconds since 1970 UTC
    int millis = 0;                // 0..999
    std::optional<double> tp;      // each only when the record holds it
    std::optional<double> analog1;
    std::optional<double> analog2;
    int analog1Type = 0;           // 1 temperature shows "+0023.500"
    int analog2Type = 0;
    std::array<std::optional<double>, kEdpmsHeaderChannels> channel{};
};

// "%02d:" line number, the 17-digit local time, TP, both analog inputs, the
// twelve "CHkk_" values, CR.
QByteArray buildDataLine(int lineNo, const EdpmsLineInput& in);

} // namespace ztx
