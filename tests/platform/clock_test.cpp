#include "platform/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

using ztx::CTime;

// The test zone is JST-9: no daylight saving, nine hours ahead of UTC.
TEST(CTime, LocalFieldsOfAnEpochValue)
{
    const CTime t(1700000000); // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(t.GetYear(), 2023);
    EXPECT_EQ(t.GetMonth(), 11);
    EXPECT_EQ(t.GetDay(), 15);
    EXPECT_EQ(t.GetHour(), 7);
    EXPECT_EQ(t.GetMinute(), 13);
    EXPECT_EQ(t.GetSecond(), 20);
    EXPECT_EQ(t.GetDayOfWeek(), 4); // Wednesday; Sunday is 1
    EXPECT_EQ(t.GetDayOfYear(), 319);
    EXPECT_EQ(t.date(), QDate(2023, 11, 15));
}

TEST(CTime, LocalFieldsGiveSecondsSinceEpoch)
{
    EXPECT_EQ(CTime(1970, 1, 1, 9, 0, 0).GetTime(), 0);
    EXPECT_EQ(CTime(2026, 12, 27, 23, 59, 59).GetTime(), 1798383599);
    // Out-of-range fields carry over like the runtime's mktime.
    EXPECT_EQ(CTime(2026, 12, 32, 0, 0, 0), CTime(2027, 1, 1, 0, 0, 0));
    EXPECT_EQ(CTime(2026, 12, 27, 23, 59, 60), CTime(2026, 12, 28, 0, 0, 0));
}

TEST(CTime, ArithmeticAndQDateTime)
{
    const CTime a(2026, 12, 27, 23, 59, 59);
    const CTime b = a + 1;
    EXPECT_EQ(b - a, 1);
    EXPECT_LT(a, b);
    EXPECT_EQ(b.GetDay(), 28);
    EXPECT_EQ(CTime::fromQDateTime(a.toQDateTime()), a);
    EXPECT_EQ(a.toQDateTime().toString("yyyy-MM-dd HH:mm:ss"), "2026-12-27 23:59:59");
}

struct FormatCase
{
    const char* format;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << '"' << c.format << '"';
}

class CTimeFormat : public ::testing::TestWithParam<FormatCase>
{};

// 2024-03-05 07:08:09 local, a Tuesday.
TEST_P(CTimeFormat, WritesLikeTheWindowsRuntime)
{
    const CTime t(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(t.Format(GetParam().format), QByteArray(GetParam().expected)) << GetParam().format;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CTimeFormat,
    ::testing::Values(FormatCase{"%Y/%m/%d %H:%M:%S", "2024/03/05 07:08:09"}, FormatCase{"%y%m%d", "240305"},
                      FormatCase{"_%y%m%d_%H%M%S", "_240305_070809"}, FormatCase{"%Y_%m", "2024_03"},
                      FormatCase{"%Y.%m.%d %H:%M:%S", "2024.03.05 07:08:09"}, FormatCase{"%m/%d/%Y", "03/05/2024"},
                      FormatCase{"%H:%M:%S ", "07:08:09 "}, FormatCase{"%a %A %b %B", "Tue Tuesday Mar March"},
                      FormatCase{"%c", "03/05/24 07:08:09"}, FormatCase{"%x|%X", "03/05/24|07:08:09"},
                      FormatCase{"%j %U %W %w %u", "065 09 10 2 2"}, FormatCase{"%I %p", "07 AM"},
                      FormatCase{"%#d/%#m %#H:%#M %#j", "5/3 7:8 65"},
                      FormatCase{"%e|%F|%T|%R|%D", " 5|2024-03-05|07:08:09|07:08|03/05/24"},
                      FormatCase{"%z %Z", "+0900 JST"}, FormatCase{"100%%", "100%"}, FormatCase{"%q%", "%q%"},
                      FormatCase{"", ""}));

TEST(CTime, FormatAfternoonAndYearEnd)
{
    EXPECT_EQ(CTime(2026, 12, 31, 12, 0, 0).Format("%I %p %j %U %W %a"), "12 PM 365 52 52 Thu");
    EXPECT_EQ(CTime(2026, 12, 31, 0, 30, 0).Format("%I:%M %p"), "12:30 AM");
    EXPECT_EQ(CTime(2027, 1, 1, 0, 0, 0).Format("%j %U %W %a"), "001 00 00 Fri");
    EXPECT_EQ(CTime(2026, 12, 27, 23, 59, 59).Format("%y%m%d"), "261227");
}

TEST(ClockSource, OverrideSetsWallClockAndTickAndIsRestored)
{
    const ztx::ClockSource* before = &ztx::clockSource();
    {
        ztx::ManualClock fake(CTime(2026, 12, 27, 23, 59, 59), 1000);
        ztx::ScopedClockOverride use(fake);
        EXPECT_EQ(CTime::GetCurrentTime(), CTime(2026, 12, 27, 23, 59, 59));
        EXPECT_EQ(ztx::GetTickCount(), 1000u);

        fake.advance(1500);
        EXPECT_EQ(CTime::GetCurrentTime().Format("%Y/%m/%d %H:%M:%S"), "2026/12/28 00:00:00");
        EXPECT_EQ(ztx::GetTickCount(), 2500u);

        {
            ztx::ManualClock inner(CTime(0), 7);
            ztx::ScopedClockOverride nested(inner);
            EXPECT_EQ(ztx::GetTickCount(), 7u);
        }
        EXPECT_EQ(ztx::GetTickCount(), 2500u);
    }
    EXPECT_EQ(&ztx::clockSource(), before);
}

TEST(ClockSource, WallClockBeforeTheEpochRoundsDown)
{
    ztx::ManualClock fake;
    ztx::ScopedClockOverride use(fake);
    fake.setMSecsSinceEpoch(-1);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), -1);
    fake.setMSecsSinceEpoch(1999);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1);
}

TEST(ClockSource, SystemSourceIsNearTheRealClock)
{
    const qint64 real = QDateTime::currentSecsSinceEpoch();
    const qint64 ours = CTime::GetCurrentTime().GetTime();
    EXPECT_LE(qAbs(ours - real), 2);
    const quint32 t0 = ztx::GetTickCount();
    const quint32 t1 = ztx::GetTickCount();
    EXPECT_LT(ztx::tickElapsed(t1, t0), 1000u);
}

TEST(Tick, ManualTickWrapsAtTwoToThe32)
{
    ztx::ManualClock fake(CTime(), 0xFFFFFF00u);
    ztx::ScopedClockOverride use(fake);
    const quint32 start = ztx::GetTickCount();
    fake.advance(0x200);
    EXPECT_EQ(ztx::GetTickCount(), 0x100u);
    EXPECT_EQ(ztx::tickElapsed(ztx::GetTickCount(), start), 0x200u);
}

TEST(Tick, ElapsedUsesUnsignedWrap)
{
    struct Case
    {
        quint32 now, since, elapsed;
    };
    const Case cases[] = {
        {1500, 500, 1000},          {500, 500, 0},
        {5, 0xFFFFFFFBu, 10}, // across the wrap
        {0, 0xFFFFFFFFu, 1},        {3000, 0xFFFFF000u, 7096},
        {9999, 10000, 0xFFFFFFFFu}, // a reading from the "future" is a very long time
    };
    for (const Case& c : cases)
        EXPECT_EQ(ztx::tickElapsed(c.now, c.since), c.elapsed) << c.now << " " << c.since;
}

TEST(ClockSource, ReadsFromAnotherThreadSeeTheOverride)
{
    ztx::ManualClock fake(CTime(), 42);
    ztx::ScopedClockOverride use(fake);
    std::atomic<quint32> seen{0};
    std::thread reader([&] { seen = ztx::GetTickCount(); });
    reader.join();
    EXPECT_EQ(seen.load(), 42u);
}
