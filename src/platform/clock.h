// Wall clock and millisecond tick of the workstation.
//
// Everything that stamps a record, names a dated file or measures a time-out
// asks these two services, never the operating system directly, so a test can
// set the date, step over midnight or let the tick wrap without waiting.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <atomic>

namespace ztx {

// A point in time to the second, seen in the local time zone: the value the
// system's code keeps for record stamps, file names and log lines.
class CTime
{
public:
    // The epoch (1970-01-01 00:00:00 UTC).
    constexpr CTime() = default;
    // Seconds since 1970-01-01 00:00:00 UTC.
    constexpr explicit CTime(qint64 secondsSinceEpoch) : secs_(secondsSinceEpoch) {}
    // A local date and time (month 1..12, day 1..31); out-of-range fields are
    // carried over as the C runtime's mktime does (day 32 is the next month's 1).
    // Daylight saving is taken as the zone has it on that date.
    CTime(int year, int month, int day, int hour, int minute, int second);

    // The wall clock of the current clock source.
    static CTime GetCurrentTime();

    static CTime fromQDateTime(const QDateTime& dateTime);
    QDateTime toQDateTime() const;

    // Seconds since 1970-01-01 00:00:00 UTC.
    constexpr qint64 GetTime() const { return secs_; }

    int GetYear() const;
    int GetMonth() const;     // 1..12
    int GetDay() const;       // 1..31
    int GetHour() const;      // 0..23
    int GetMinute() const;    // 0..59
    int GetSecond() const;    // 0..59
    int GetDayOfWeek() const; // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const; // 1..366
    // Day of month and hour from one conversion to local time, for callers
    // that need both for every frame.
    void GetDayAndHour(int& day, int& hour) const;
    QDate date() const;

    // The local time written with strftime codes as the Windows runtime writes
    // them in the "C" locale: %a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W
    // %x %X %y %Y %z %Z %%, the short forms %D %e %F %h %n %R %t %T %u, and the
    // '#' flag that drops the leading zeros of a number (%#d gives "5").
    // Any other code is copied as written.
    QByteArray Format(const char* format) const;
    QString FormatText(const char* format) const { return QString::fromLatin1(Format(format)); }

    constexpr friend bool operator==(CTime a, CTime b) { return a.secs_ == b.secs_; }
    constexpr friend auto operator<=>(CTime a, CTime b) { return a.secs_ <=> b.secs_; }
    // Whole seconds from b to a.
    constexpr friend qint64 operator-(CTime a, CTime b) { return a.secs_ - b.secs_; }
    constexpr friend CTime operator+(CTime t, qint64 seconds) { return CTime(t.secs_ + seconds); }
    constexpr friend CTime operator-(CTime t, qint64 seconds) { return CTime(t.secs_ - seconds); }

private:
    qint64 secs_ = 0;
};

// Where the wall clock and the tick come from. The default source reads the
// operating system; tests install a ManualClock.
class ClockSource
{
public:
    virtual ~ClockSource() = default;
    // Milliseconds since 1970-01-01 00:00:00 UTC.
    virtual qint64 currentMSecsSinceEpoch() const = 0;
    // Milliseconds of a monotonic count, reduced modulo 2^32.
    virtual quint32 tickCount() const = 0;
};

// The source every caller reads. Safe to call from any thread.
const ClockSource& clockSource();

// Installs a source (nullptr: the operating system's again) and returns the
// previous one. The source must outlive every read made while it is in force.
const ClockSource* setClockSource(const ClockSource* source);

// The 32-bit millisecond tick: milliseconds since the workstation started,
// wrapping to 0 after 2^32 - 1 (about 49.7 days), as the system expects.
quint32 GetTickCount();

// Milliseconds passed from `since` to `now`, two readings of GetTickCount(),
// correct across one wrap of the tick.
constexpr quint32 tickElapsed(quint32 now, quint32 since)
{
    return now - since;
}

// A clock for tests: the wall clock and the tick move only when told.
// Thread-safe: a worker may read it while the test advances it.
class ManualClock : public ClockSource
{
public:
    explicit ManualClock(CTime start = CTime(), quint32 tick = 0);

    qint64 currentMSecsSinceEpoch() const override { return msecs_.load(); }
    quint32 tickCount() const override { return tick_.load(); }

    void setTime(CTime time) { msecs_.store(time.GetTime() * 1000); }
    void setMSecsSinceEpoch(qint64 msecs) { msecs_.store(msecs); }
    void setTick(quint32 tick) { tick_.store(tick); }
    // Moves both the wall clock and the tick on; the tick wraps.
    void advance(qint64 milliseconds);

private:
    std::atomic<qint64> msecs_;
    std::atomic<quint32> tick_;
};

// Puts a clock source in force for the lifetime of the object and restores the
// previous one afterwards.
class ScopedClockOverride
{
public:
    explicit ScopedClockOverride(const ClockSource& source) : previous_(setClockSource(&source)) {}
    ~ScopedClockOverride() { setClockSource(previous_); }
    ScopedClockOverride(const ScopedClockOverride&) = delete;
    ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

private:
    const ClockSource* previous_;
};

} // namespace ztx
