// Stored texts stay bytes in code page 932 (the Japanese ANSI code page of the
// workstation's Windows origin): INI values, recipe names, data-file strings.
// These two functions convert only where a text meets a widget or another
// Unicode interface. Both are safe to call from any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace ztx {

// Bytes that are not valid code page 932 become U+FFFD, one per bad byte.
QString fromCp932(QByteArrayView bytes);

// Characters that code page 932 cannot hold become "?", as the Windows
// conversion writes its default character.
QByteArray toCp932(const QString& text);

// The same from UTF-16 code units (lone surrogates become "?").
QByteArray toCp932(QStringView text);

// The first byte of a double-byte character: 0x81..0x9F or 0xE0..0xFC.
constexpr bool isCp932LeadByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool hasCp932LeadByte(QByteArrayView bytes);

// At most `maxBytes` bytes from the start, never half of a double-byte
// character: what a fixed byte field can take of a text.
QByteArray cp932Prefix(QByteArrayView bytes, qsizetype maxBytes);

} // namespace ztx
