// Layouts of the short replies: hour meters, offset-adjustment status,
// status readings, degas, gauge, sensor status, version, serial number,
// variable address, tuning check and factor readout. Offsets count from "#";
// "ACK" below is the status byte 0x06 at offset 3.
//
//   "LF1" "LF2" "LS"  14  "#nn" hhhhh CS4 CR LF (no status byte)
//   "DS"              21  "#nn" ACK 11 data chars (offset 14 = status: '3'
//                         adjusting, '1' done) CS4 CR LF
//   "DP120".."DP123"  75  "#nn" ACK 65 data chars; readings of 11 chars at
//                         21, 33, 45, 57
//   "DG%03d"          20  "#nn" ACK ppp "," ee.ee "," CS4 CR LF (power %,
//                         emission current mA)
//   "GV"              13  "#nn" ACK vvv CS4 CR LF (gauge volts x 100)
//   "ES"              15  "#nn" ACK hh frs CS4 CR LF (error bits in hex;
//                         filament, RF, SEM power '0'/'1')
//   "VR"              14  "#nn" ACK "1.31" CS4 CR LF
//   "DP9"             22  "#nn" ACK 12-char serial number CS4 CR LF
//   "IP"              25  "#nn" ACK "%03d.%03d.%03d.%03d" CS4 CR LF
//   "ZR"              12  "#nn" "ZR" flag CS4 CR LF (offset 5 '1' = tuning due)
//   "DP2" in mode CM0      "#nn" "CD(FC)=" c0..c4 "," "CD(SEM)=" c0..c4 CS4 CR LF
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>
#include <optional>

namespace ztx {

inline constexpr qsizetype kHourMeterReplyLength = 14;
inline constexpr qsizetype kOffsetStatusReplyLength = 21;
inline constexpr qsizetype kStatusBlockReplyLength = 75;
inline constexpr qsizetype kDegasReplyLength = 20;
inline constexpr qsizetype kGaugeReplyLength = 13;
inline constexpr qsizetype kSensorStatusReplyLength = 15;
inline constexpr qsizetype kVersionReplyLength = 14;
inline constexpr qsizetype kSerialReplyLength = 22;
inline constexpr qsizetype kAddressReplyLength = 25;
inline constexpr qsizetype kTuningCheckReplyLength = 12;
inline constexpr qsizetype kSerialTextLength = 12;
inline constexpr qsizetype kStatusReadingLength = 11;

// Placeholder of a status reading that could not be read.
inline constexpr char kStatusReadingPlaceholder[] = "####(####h)";

// Error bits of the "ES" reply.
enum SensorErrorBit : int
{
    kErrorExternal = 1,
    kErrorTpInterlock = 2,
    kErrorRf = 4,
    kErrorSem = 8,
    kErrorFilament = 16,
};

// --- hour meters ---
QByteArray buildHourMeterReply(int sensorNo, int hours);
// The five characters after the address read as a decimal number (its
// leading digits); needs exactly 14 bytes.
std::optional<int> parseHourMeterReply(const char* data, qsizetype length);

// --- offset adjustment ---
// `detail` fills the first ten data characters (blank-padded).
QByteArray buildOffsetStatusReply(int sensorNo, char status, QByteArrayView detail);
std::optional<char> parseOffsetStatusReply(const char* data, qsizetype length);

// --- status readings ---
// A reading text: "%4d(%04Xh)" of a converter value 0..9999.
QByteArray statusReadingText(int value);
QByteArray buildStatusBlockReply(int sensorNo, int block, const std::array<QByteArray, 4>& readings);
bool parseStatusBlockReply(const char* data, qsizetype length, std::array<QByteArray, 4>* readings);

// --- degas ---
struct DegasStatus
{
    int powerPercent = 0;
    double emissionMilliamps = 0.0;
};
QByteArray buildDegasReply(int sensorNo, const DegasStatus& status);
std::optional<DegasStatus> parseDegasReply(const char* data, qsizetype length);

// --- gauge voltage ---
QByteArray buildGaugeReply(int sensorNo, double volts);
std::optional<double> parseGaugeReply(const char* data, qsizetype length);

// --- sensor status ---
struct SensorStatus
{
    int errorBits = 0;
    bool filamentOn = false;
    bool rfOn = false;
    bool semOn = false;
};
QByteArray buildSensorStatusReply(int sensorNo, const SensorStatus& status);
std::optional<SensorStatus> parseSensorStatusReply(const char* data, qsizetype length);

// --- version and serial number ---
QByteArray buildVersionReply(int sensorNo, QByteArrayView version);
// The version text, e.g. "1.31".
std::optional<QByteArray> parseVersionReply(const char* data, qsizetype length);
// Compares a version text "major.minor" with major.minor; a text that is not
// a version compares below everything.
bool versionAtLeast(QByteArrayView version, int major, int minor);
QByteArray buildSerialReply(int sensorNo, QByteArrayView serial);
// The serial number with trailing blanks removed.
std::optional<QByteArray> parseSerialReply(const char* data, qsizetype length);

// --- variable address ---
QByteArray addressText(const std::array<int, 4>& octets);
std::optional<std::array<int, 4>> parseAddressText(const char* data, qsizetype length, qsizetype at);
QByteArray buildAddressReply(int sensorNo, const std::array<int, 4>& octets);
std::optional<std::array<int, 4>> parseAddressReply(const char* data, qsizetype length);

// --- tuning check ("ZR") ---
QByteArray buildTuningCheckReply(int sensorNo, bool tuningDue);
// The sixth character of the reply (offset 5) is the digit 1.
bool tuningDue(const char* data, qsizetype length);

// --- factor readout ("DP2" after "CM0") ---
QByteArray buildFactorReadoutReply(int sensorNo, double fcFactor, double semFactor);

} // namespace ztx
