// The 1-bit icon file: header, palette and rows bottom first, byte for byte.
#include "platform/mono_bitmap.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

quint32 u32(const QByteArray& b, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}
quint16 u16(const QByteArray& b, int at)
{
    return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8));
}

} // namespace

TEST(MonoIcon, HeaderPaletteAndRowsBottomFirst)
{
    IconBits bits{};
    bits[0] = 0x80;                // top row, leftmost pixel white
    bits[63 * 8 + 7] = 0x01;       // bottom row, rightmost pixel white
    const QByteArray f = monoIconFile(bits, 0x0000FF);
    ASSERT_EQ(f.size(), 4158);
    EXPECT_EQ(f.left(2), "BM");
    EXPECT_EQ(u32(f, 2), 4158u);
    EXPECT_EQ(u32(f, 6), 0u);
    EXPECT_EQ(u32(f, 10), 62u);
    EXPECT_EQ(u32(f, 14), 40u);
    EXPECT_EQ(u32(f, 18), 64u);
    EXPECT_EQ(u32(f, 22), 64u);
    EXPECT_EQ(u16(f, 26), 1);
    EXPECT_EQ(u16(f, 28), 1);
    EXPECT_EQ(u32(f, 30), 0u);
    EXPECT_EQ(u32(f, 34), 4096u);
    EXPECT_EQ(f.mid(38, 16), QByteArray(16, '\0'));
    EXPECT_EQ(f.mid(54, 4), QByteArray("\xFF\x00\x00\x00", 4)); // the COLORREF's bytes, lowest first
    EXPECT_EQ(f.mid(58, 4), QByteArray("\xFF\xFF\xFF\x00", 4));
    // The bottom row comes first, the top row last of the 512 bytes.
    EXPECT_EQ(quint8(f[62 + 7]), 0x01);
    EXPECT_EQ(quint8(f[62 + 63 * 8]), 0x80);
    EXPECT_EQ(f.mid(62 + 512), QByteArray(4096 - 512, '\0'));
    struct Case
    {
        quint32 color;
        QByteArray palette;
    };
    const Case cases[] = {{0x00FF00, QByteArray("\x00\xFF\x00\x00", 4)},
                          {0xFF0000, QByteArray("\x00\x00\xFF\x00", 4)},
                          {0x595757, QByteArray("\x57\x57\x59\x00", 4)}};
    for (const Case& c : cases)
        EXPECT_EQ(monoIconFile(bits, c.color).mid(54, 4), c.palette);
}
