#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using ztx::fromCp932;
using ztx::toCp932;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

} // namespace

TEST(Codepage, JapaneseTextsBothWays)
{
    const struct
    {
        const char16_t* text;
        const char* bytes;
    } cases[] = {
        {u"", ""},
        {u"ABC 123", "41424320313233"},
        // Second bytes of 0x5C, which a byte-wise search for "\" would split.
        {u"ソ", "835c"},
        {u"表示", "955c8ea6"},
        {u"能力予十", "945c97cd975c8f5c"},
        {u"C:\\データ\\ソフト", "433a5c8366815b835e5c835c83748367"},
        {u"測定データ", "91aa92e88366815b835e"},
        // The code page's own choices: wave dash, double vertical line, minus, circled digit.
        {u"～∥－①㈱￢", "81608161817c8740878a81ca"},
        {u"ｱｲｳ", "b1b2b3"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QByteArray bytes = hex(c.bytes);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toCp932(text), bytes);
        EXPECT_EQ(fromCp932(bytes), text);
    }
}

TEST(Codepage, WhatDoesNotFitIsMarked)
{
    // Characters the code page lacks become one "?" each, surrogate pairs included.
    EXPECT_EQ(toCp932(QString::fromUtf16(u"a€b")), "a?b");
    EXPECT_EQ(toCp932(QString::fromUtf16(u"x😀y")), "x?y");
    const QChar lone[] = {QChar(0xD800), QChar('z')};
    EXPECT_EQ(toCp932(QStringView(lone, 2)), "?z");

    // Bytes that are not code page 932 become U+FFFD, one per bad byte.
    EXPECT_EQ(fromCp932(hex("8120"
                            "41")),
              QString::fromUtf16(u"\uFFFD A"));
    EXPECT_EQ(fromCp932(hex("41"
                            "83")),
              QString::fromUtf16(u"A\uFFFD"));
    EXPECT_EQ(fromCp932(hex("835c"
                            "81")),
              QString::fromUtf16(u"ソ\uFFFD"));
}

TEST(Codepage, SafeFromManyThreads)
{
    const QString text = QString::fromUtf16(u"ソフト表示 データ 測定");
    const QByteArray bytes = toCp932(text);
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < failures.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                if (toCp932(text) != bytes || fromCp932(bytes) != text)
                    ++failures[t];
        });
    }
    for (auto& th : threads)
        th.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}
