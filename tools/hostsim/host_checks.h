// What the host simulator knows of the link's lines: the request it sends,
// the verdict on a reply, and the escapes of its command line.
#pragma once

#include <QByteArray>
#include <QString>

namespace hostsim {

// "DA%02d" with its checksum and CR LF.
QByteArray request(int sensor);

// Empty when the reply (without its CR LF) is well formed: a good checksum
// and one of the link's reply forms; for a request of `sensor` (0: a raw
// line) also naming that sensor. Otherwise what is wrong with it.
QString checkReply(const QByteArray& reply, int sensor);

// "\r", "\n", "\0", "\xHH" and "\\" in a command-line text.
QByteArray unescape(const QString& text);
// Control bytes and bytes above 0x7E as "<hh>", for printing.
QString shown(const QByteArray& bytes);

} // namespace hostsim
