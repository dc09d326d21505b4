// The replies of the host serial link. A host line is tested in a fixed order
// and every reply text gets its own checksum:
//   shorter than 5 characters (or longer than 511)  "er"
//   the checksum does not match                     "erSUM"
//   the line does not begin with "DA"               "er"
//   the sensor number is not 1..32                  "er"
//   the line is not 5 or 6 characters long          "da<n>E00"
//   the row state is 2                              "da<n>ERR"
//   the row state is not 1                          "da<n>NON"
//   otherwise                                       the data reply
// The sensor number is the two characters after "DA" read as a decimal number
// as far as they are digits, so "DA1B6" (a one-digit request) asks for sensor 1.
#pragma once

#include "interfaces/remote_sensor_table.h"

#include <QByteArray>
#include <QByteArrayView>

namespace ztx {

// Lines longer than this are never requests and are refused with "er".
inline constexpr qsizetype kLongestHostLine = 511;

// `CRemoteCom::OnHostRequest`: the reply text with its checksum, without the
// line end. The row is read under the table's lock, state and items together.
QByteArray OnHostRequest(QByteArrayView line, const RemoteSensorTable& table, bool twentyItems);

// The reply to a line that could not be taken whole: "er" with its checksum.
QByteArray HostErrorReply();

// The data reply text of a measuring row, without the checksum:
// "da<n>" + unit letter + 12 (or 20) items ",%03d,%5.2E,<8 4 2 1 as 0/1>",
// ",000,0.00E-00,0000" for a channel of mass 0 or less.
QByteArray hostDataReplyText(int n, const RemoteSensorRecord& row, bool twentyItems);

} // namespace ztx
