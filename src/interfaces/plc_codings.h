// How the PLC link codes values into 16-bit PLC words and reads them back:
// the number format of the value words, the alarm and status words, the
// identifier texts and the door-valve combinations. Pure functions; words
// from the PLC are untrusted and every decoder takes any value.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <span>

namespace ztx {

// `PlcFloatWord`: "%4.2e" of the value, exponent held to -19..19, word =
// |E| * 1000 + the three mantissa digits, plus 0x8000 for a negative exponent.
// The text is rounded before it is split, so 9.996e-6 gives 1.00e-05. A value
// that is not a number codes as 0.
quint16 EncodePlcFloat(float value);
// The five decimal digits of (word & 0x7FFF) d0..d4 read as d2.d3d4e±d0d1.
double DecodePlcFloat(quint16 word);

// The level filter of the alarm words: all levels, errors only, warnings only.
enum PlcAlarmFilter : int { PlcFilterAll = 0, PlcFilterErrors = 1, PlcFilterWarnings = 2 };

// The channel alarm word from the four latched level flags (Error Lower,
// Warning Lower, Warning Upper, Error Upper). The Trend coding of a PLC run
// reads the levels as Warning1, Warning2, Error1, Error2: bit 0 Error1,
// bit 1 Warning1, bit 2 Warning2, bit 3 Error2.
quint16 channelAlarmWord(const std::array<qint32, 4>& latched, bool trendWithPlc, int filter);

// The channel alarm bits word: four nibbles of the four level flags in the
// standard order: the real-time judgement, end-of-step maximum, minimum, average.
quint16 channelAlarmBitsWord(const std::array<std::array<qint32, 4>, 4>& nibbles);

// The two gas alarm words from the 32 flags: bit i of the first is gas i + 1,
// bit i of the second gas i + 17.
std::array<quint16, 2> gasAlarmWords(std::span<const qint32> flags);

// The WPK status word: 0 without a document, else bit 0 set, bit 1 the
// filament, bit 2 measuring, bit 3 the abort flag.
quint16 wpkStatusWord(bool document, bool filamentOn, bool measuring, bool aborted);

// The recipe unit word: 1 for ion current (selector 0), 0 for pressure
// (selector 1), nothing for any other selector (-1).
int recipeUnitWord(int unitSelector);

// A per-sensor lot or glass text: two bytes a word, high byte first; it ends
// at the first zero byte or after eight words; trailing blanks removed. The
// bytes are kept as they are (code page 932).
QByteArray plcSensorText(std::span<const quint16> words);
// A lot-text block of ten words: a zero byte is a blank; trailing blanks removed.
QByteArray plcBlockText(std::span<const quint16> words);
inline constexpr int kPlcSensorTextWords = 8;
inline constexpr int kPlcBlockTextWords = 10;

// The named chamber valves, bit 0 of each word is "open".
struct ChamberValves
{
    quint16 H2B = 0, S3A = 0, S3B = 0, S4A = 0, S4B = 0, S5A = 0, S5B = 0, STA = 0;
};
// The door valve of chamber 1..4 by the "ChamberSystem" rule (1 = open);
// chambers above 4 and other rules read 0.
int doorValveState(int chamberSystem, int chamber, const ChamberValves& valves);

// The request words of sensor n from the base P ("PlcAdr").
inline constexpr int plcFilamentRequestAddress(int base, int n) { return base + 50 * n - 50; }
inline constexpr int plcMeasurementRequestAddress(int base, int n) { return base + 50 * n - 49; }
inline constexpr int plcRequestTimeAddress(int base, int n) { return base + 50 * n - 35; }
inline constexpr int plcLogAddress(int base, int n) { return base + 50 * n - 34; }

// The output image of a sensor: 920 words from its "BaseAddress". The
// element of an address, or -1 for none (no block, no address, outside).
inline constexpr int kPlcImageWords = 920;
inline constexpr int plcImageIndex(int base, int address)
{
    if (base <= 0 || address <= 0 || address - base < 0 || address - base >= kPlcImageWords)
        return -1;
    return address - base;
}

// The chamber pressure of the "PressAddress" word: a PDW-family sensor's word
// counts hundredths, every other sensor's is a `PlcFloatWord`.
double plcChamberPressure(quint16 word, bool pdwFamily);

} // namespace ztx
