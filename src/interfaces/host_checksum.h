// The checksum every line of the host serial link carries in its last two
// characters: S is the byte sum of the text before it, modulo 65536, and the
// checksum (S + S div 256) mod 256 written as two upper-case hex digits.
// "er" gives D7, "erSUM" CD, "DA01" E6.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace ztx {

// `CRemoteCom::FormatChecksum`: the two characters for the bytes.
QByteArray FormatChecksum(QByteArrayView bytes);

// `CRemoteCom::VerifyChecksum`: 1 when the last two characters of the line
// are exactly the checksum of the rest (lower-case digits do not match).
int VerifyChecksum(QByteArrayView line);

} // namespace ztx
