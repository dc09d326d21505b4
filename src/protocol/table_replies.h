// Layouts of the table replies: the sensor's DAC table ("DP1", "DP2",
// "DP3", "DP13"), its resolution table ("DP41".."DP44") and the parameter
// readout ("DP21".."DP98", "DP501".."DP678"). Offsets count from the "#".
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <array>

namespace ztx {

// --- DAC table, head family 0: "DP1" -> 1288 bytes -------------------------
// Value k (mass number k, 0..255) is four hexadecimal digits at 3 + 5k, the
// values separated by one ","; the checksum follows at 1282.
inline constexpr int kDacHexValues = 256;
inline constexpr qsizetype kDacHexReplyLength = 1288;

QByteArray buildDacHexReply(int sensorNo, const std::array<qint32, kDacHexValues>& values);
// Each value is taken as a signed 16-bit number and widened.
bool parseDacHexReply(const char* data, qsizetype length, std::array<qint32, kDacHexValues>* out);

// --- DAC table, head families 1 and 2 ---------------------------------------
// A 23-byte head, then 5 rows (389 bytes) or 10 rows (749 bytes) of 72: ten
// fields of 7 (a 5-character decimal value and ", ") and CR LF. Field c of
// row r is the DAC value of mass base + 10r + c (base 1 for "DP1", 101 for
// "DP2", 201 for "DP3", 301 for "DP13").
inline constexpr qsizetype kDacRowsHeadLength = 23;
inline constexpr qsizetype kDacRowLength = 72;
inline constexpr int kDacRowsMax = 10;

qsizetype dacRowsReplyLength(int rows);
// Rows of a reply of this length: 5, 10, or 0 when it is neither length.
int dacRowsInReply(qsizetype length);
// `values` holds 10 x rows values, the first for mass `baseMass`.
QByteArray buildDacRowsReply(int sensorNo, int baseMass, const qint32* values, int rows);
// Fills out[0 .. 10 x rows) for a reply of 389 or 749 bytes.
bool parseDacRowsReply(const char* data, qsizetype length, std::array<qint32, 10 * kDacRowsMax>* out, int* rows);

// --- Resolution table: "DP41".."DP44" -> 553 bytes ---------------------------
// 100 entries per reply, three characters at 27 + 52r + 5c for row r and
// column c (0..9); reply k holds entries (k-1)x100 + 10r + c + 1.
inline constexpr int kResolutionPerReply = 100;
inline constexpr qsizetype kResolutionReplyLength = 553;

QByteArray buildResolutionReply(int sensorNo, int block, const std::array<int, kResolutionPerReply>& values);
// Each entry is read as a leading decimal number; an entry without digits
// reads 0. Fails only when the reply is too short to hold the table.
bool parseResolutionReply(const char* data, qsizetype length, std::array<int, kResolutionPerReply>* out);

// --- Parameter readout --------------------------------------------------------
// Five-character decimal fields from a first position p that depends on the
// command; after field i the position advances by 8 when i ends in 5, by 18
// when it ends in 0, by 7 otherwise (ten fields a row). A reply holds 100
// such fields and five more, seven apart, from p + 820: that one layout
// serves every sensor's reading of it.
inline constexpr int kParameterFields = 105;

// p of a parameter command ("DP21".."DP98", "DP501".."DP578",
// "DP601".."DP678", numbers ending in 9 or 0 left out), -1 for any other text.
int parameterFirstField(QByteArrayView command);
// Offset of field i (1-based) of the readout that starts at p.
qsizetype parameterFieldOffset(int p, int field);
QByteArray buildParameterReply(int sensorNo, int p, const std::array<int, kParameterFields>& values);
// The largest value of reply number k (0-based counter of the readout) read
// with the layout of a sensor whose highest mass is `highestMass`, starting
// from 0. Fields that do not lie wholly inside the reply add nothing.
int parameterReplyMaximum(const char* data, qsizetype length, int p, int k, int highestMass);

} // namespace ztx
