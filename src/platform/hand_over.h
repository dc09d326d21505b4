// The message a later start hands to the running workstation: a 32-bit
// little-endian byte count, then that many bytes of UTF-8 text (the later
// start's command line). Kept apart from the socket so the reading of what
// arrives can be checked on its own.
#pragma once

#include <QByteArray>
#include <QString>

namespace ztx {

inline constexpr qint64 kHandOverMaxPayload = 64 * 1024;

enum class HandOverRead
{
    Incomplete, // more bytes are to come
    Complete,   // `text` holds the command line
    Malformed,  // too long, or more bytes than the count announced
};

// Reads one message from all the bytes received so far on a connection.
HandOverRead readHandOver(const QByteArray& received, QString* text);
// The bytes of one message; empty when the text is too long to hand over.
QByteArray handOverMessage(const QString& text);

// The data file a handed-over command line names: without the blanks around
// it and without the quotes a path with blanks comes in.
QString handedOverPath(const QString& commandLine);

} // namespace ztx
