// The parameter readout of PARAMETER: the DP command list of the sensor's
// type, every reply kept in the readout text and reduced to its largest
// value, the result lines with OK or NG and the log file of the readouts.
// The exchange is handed in, so the readout runs against the sensor window,
// a recording host or a fuzzer alike.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace ztx {

// The type index whose model reads the 128-command list.
inline constexpr int kLongParameterListType = 7;
inline constexpr int kReadoutMaxima = 130;
// A value from this one up is shown as NG.
inline constexpr int kParameterNgFrom = 201;

// "DP501".."DP578", "DP601".."DP678" for type index 7, else "DP21".."DP98",
// numbers ending in 9 or 0 left out.
std::vector<QByteArray> parameterCommands(int sensorType);

// One exchange of the readout: the reply as the exchange left it (also
// after a failure). False when the window went during it: the readout
// stops at once.
using ParameterExchange = std::function<bool(const QByteArray& command, QByteArray& reply)>;

// The list of the sensor's type, each command sent, its heading, "\n\n" and
// its reply appended to `text`, its maximum into `maxima` by the counter.
// False when an exchange reported the window gone.
bool readParameterList(int sensorType, int highestMass, const ParameterExchange& exchange,
                       std::array<int, kReadoutMaxima>& maxima, QByteArray& text);

// "DP%ld = %5ld : %s" for every command of the type's list, "OK" below 201.
std::vector<QByteArray> parameterResultLines(int sensorType, const std::array<int, kReadoutMaxima>& maxima);

// A text as part of a file name: path separators, control characters and
// the characters a file name cannot hold become "_", so an edited text
// never chooses a folder.
QString fileNamePartText(const QString& text);

// `<folder>S<sensor>_<yymmdd>_<HHMMSS><text>.log`, the text cleaned.
QString parameterLogPath(const QString& dataFolder, int sensorNo, qint64 time, const QString& text);

} // namespace ztx
