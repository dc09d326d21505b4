#include "platform/codepage.h"

#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace ztx {

Q_LOGGING_CATEGORY(lcCodepage, "ztx.platform.codepage")

namespace {

// An iconv descriptor keeps shift state, so none is shared between threads:
// each thread opens its own pair once and keeps it until it ends.
class Converter
{
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (!valid())
            qCWarning(lcCodepage, "no conversion from %s to %s", from, to);
    }
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of in; a unit that cannot be converted (unitSize tells its
    // bytes) is skipped and replaced by `replacement`.
    using UnitSize = size_t (*)(const char* at, size_t left);
    QByteArray run(const char* in, size_t inLeft, UnitSize unitSize, QByteArrayView replacement)
    {
        QByteArray out;
        out.resize(qsizetype(inLeft * 2 + 16));
        char* inPtr = const_cast<char*>(in);
        size_t outUsed = 0;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = out.data() + outUsed;
            size_t outLeft = size_t(out.size()) - outUsed;
            const size_t r = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            outUsed = size_t(outPtr - out.data());
            if (r != size_t(-1))
                break;
            if (errno == E2BIG || size_t(out.size()) - outUsed < size_t(replacement.size())) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ (a bad or unmappable unit) or EINVAL (cut at the end).
            const size_t skip = qMin(unitSize(inPtr, inLeft), inLeft);
            inPtr += skip;
            inLeft -= skip;
            memcpy(out.data() + outUsed, replacement.data(), size_t(replacement.size()));
            outUsed += size_t(replacement.size());
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(qsizetype(outUsed));
        return out;
    }

private:
    iconv_t cd_;
};

size_t byteUnit(const char*, size_t)
{
    return 1;
}

// One character of UTF-16LE: a surrogate pair counts as one, so a character
// outside code page 932 becomes a single "?".
size_t utf16Unit(const char* at, size_t left)
{
    if (left < 4)
        return 2;
    const auto unit = [](const char* p) {
        return char16_t(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8));
    };
    return QChar::isHighSurrogate(unit(at)) && QChar::isLowSurrogate(unit(at + 2)) ? 4 : 2;
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

QString fromCp932(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    thread_local Converter conv("UTF-16LE", "CP932");
    if (!conv.valid())
        return QString::fromLatin1(bytes);
    static const char replacementChar[] = {char(0xFD), char(0xFF)}; // U+FFFD in UTF-16LE
    const QByteArray utf16 = conv.run(bytes.data(), size_t(bytes.size()), byteUnit, QByteArrayView(replacementChar, 2));
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

QByteArray toCp932(QStringView text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    thread_local Converter conv("CP932", "UTF-16LE");
    if (!conv.valid())
        return QByteArray(text.size(), '?');
    // QChar data is UTF-16 in host order; the workstation is little-endian.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    return conv.run(reinterpret_cast<const char*>(text.utf16()), size_t(text.size()) * 2, utf16Unit, "?");
}

QByteArray toCp932(const QString& text)
{
    return toCp932(QStringView(text));
}

bool hasCp932LeadByte(QByteArrayView bytes)
{
    for (char c : bytes)
        if (isCp932LeadByte(c))
            return true;
    return false;
}

QByteArray cp932Prefix(QByteArrayView bytes, qsizetype maxBytes)
{
    qsizetype cut = 0;
    while (cut < bytes.size()) {
        const qsizetype width = isCp932LeadByte(bytes[cut]) ? 2 : 1;
        if (cut + width > maxBytes)
            break;
        cut += width;
    }
    return bytes.first(qMin(cut, bytes.size())).toByteArray();
}

} // namespace ztx
