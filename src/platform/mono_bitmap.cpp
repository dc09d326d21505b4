#include "platform/mono_bitmap.h"

#include <cstring>

namespace ztx {

namespace {

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xff);
}

} // namespace

QByteArray monoIconFile(const IconBits& bits, quint32 color)
{
    constexpr int kPixels = 62;
    constexpr int kRowBytes = kIconSide / 8;
    QByteArray b(kIconFileBytes, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, kIconFileBytes);
    put32(b, 10, kPixels);
    put32(b, 14, 40);
    put32(b, 18, kIconSide);
    put32(b, 22, kIconSide);
    put16(b, 26, 1);
    put16(b, 28, 1);
    put32(b, 30, 0);
    // The size field says 4,096 bytes although 512 carry the picture: the
    // files have always been written so.
    put32(b, 34, 4096);
    put32(b, 54, color);
    put32(b, 58, 0x00ffffff);
    for (int row = 0; row < kIconSide; ++row)
        std::memcpy(b.data() + kPixels + (kIconSide - 1 - row) * kRowBytes, bits.data() + row * kRowBytes,
                    size_t(kRowBytes));
    return b;
}

} // namespace ztx
