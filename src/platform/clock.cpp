#include "platform/clock.h"

#include <ctime>

namespace ztx {

namespace {

class SystemClock : public ClockSource
{
public:
    qint64 currentMSecsSinceEpoch() const override
    {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    }
    quint32 tickCount() const override
    {
        // Like the Windows tick: milliseconds since boot, cut to 32 bits.
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        const quint64 ms = quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u;
        return quint32(ms);
    }
};

const SystemClock systemClock;
std::atomic<const ClockSource*> currentSource{nullptr};

std::tm localParts(qint64 secs)
{
    std::tm parts{};
    const std::time_t t = static_cast<std::time_t>(secs);
    if (!localtime_r(&t, &parts)) {
        parts = std::tm{};
        parts.tm_mday = 1;
    }
    return parts;
}

const char* const weekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const monthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

void appendNumber(QByteArray& out, int value, int width, bool dropZeros, char pad = '0')
{
    QByteArray digits = QByteArray::number(value);
    if (!dropZeros)
        while (digits.size() < width)
            digits.prepend(pad);
    out += digits;
}

void appendAbbrev(QByteArray& out, const char* name)
{
    out.append(name, 3);
}

void formatInto(QByteArray& out, const char* format, const std::tm& tm);

// One conversion code; returns false for a code the runtime does not know.
bool formatCode(QByteArray& out, char code, bool alt, const std::tm& tm)
{
    const int wday = (tm.tm_wday % 7 + 7) % 7;
    const int mon = (tm.tm_mon % 12 + 12) % 12;
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    switch (code) {
    case 'a': appendAbbrev(out, weekdayNames[wday]); return true;
    case 'A': out += weekdayNames[wday]; return true;
    case 'b':
    case 'h': appendAbbrev(out, monthNames[mon]); return true;
    case 'B': out += monthNames[mon]; return true;
    case 'c': formatInto(out, "%m/%d/%y %H:%M:%S", tm); return true;
    case 'd': appendNumber(out, tm.tm_mday, 2, alt); return true;
    case 'D':
    case 'x': formatInto(out, "%m/%d/%y", tm); return true;
    case 'e': appendNumber(out, tm.tm_mday, 2, alt, ' '); return true;
    case 'F': formatInto(out, "%Y-%m-%d", tm); return true;
    case 'H': appendNumber(out, tm.tm_hour, 2, alt); return true;
    case 'I': appendNumber(out, hour12, 2, alt); return true;
    case 'j': appendNumber(out, tm.tm_yday + 1, 3, alt); return true;
    case 'm': appendNumber(out, mon + 1, 2, alt); return true;
    case 'M': appendNumber(out, tm.tm_min, 2, alt); return true;
    case 'n': out += '\n'; return true;
    case 'p': out += tm.tm_hour < 12 ? "AM" : "PM"; return true;
    case 'R': formatInto(out, "%H:%M", tm); return true;
    case 'S': appendNumber(out, tm.tm_sec, 2, alt); return true;
    case 't': out += '\t'; return true;
    case 'T':
    case 'X': formatInto(out, "%H:%M:%S", tm); return true;
    case 'u': appendNumber(out, wday == 0 ? 7 : wday, 1, alt); return true;
    case 'U': appendNumber(out, (tm.tm_yday + 7 - wday) / 7, 2, alt); return true;
    case 'w': appendNumber(out, wday, 1, alt); return true;
    case 'W': appendNumber(out, (tm.tm_yday + 7 - (wday + 6) % 7) / 7, 2, alt); return true;
    case 'y': appendNumber(out, (tm.tm_year + 1900) % 100, 2, alt); return true;
    case 'Y': appendNumber(out, tm.tm_year + 1900, 4, alt); return true;
    case 'z': {
        const long offset = tm.tm_gmtoff;
        const long minutes = (offset < 0 ? -offset : offset) / 60;
        out += offset < 0 ? '-' : '+';
        appendNumber(out, int(minutes / 60), 2, false);
        appendNumber(out, int(minutes % 60), 2, false);
        return true;
    }
    case 'Z':
        if (tm.tm_zone)
            out += tm.tm_zone;
        return true;
    case '%': out += '%'; return true;
    default: return false;
    }
}

void formatInto(QByteArray& out, const char* format, const std::tm& tm)
{
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* start = p;
        bool alt = false;
        if (p[1] == '#') {
            alt = true;
            ++p;
        }
        if (!p[1]) {
            out.append(start, int(p - start + 1));
            return;
        }
        ++p;
        if (!formatCode(out, *p, alt, tm))
            out.append(start, int(p - start + 1));
    }
}

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    secs_ = qint64(std::mktime(&parts));
}

CTime CTime::GetCurrentTime()
{
    const qint64 ms = clockSource().currentMSecsSinceEpoch();
    // Floor, so that a time just before the epoch does not round up into it.
    return CTime(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

CTime CTime::fromQDateTime(const QDateTime& dateTime)
{
    return CTime(dateTime.toSecsSinceEpoch());
}

QDateTime CTime::toQDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(secs_);
}

int CTime::GetYear() const
{
    return localParts(secs_).tm_year + 1900;
}
int CTime::GetMonth() const
{
    return localParts(secs_).tm_mon + 1;
}
int CTime::GetDay() const
{
    return localParts(secs_).tm_mday;
}
int CTime::GetHour() const
{
    return localParts(secs_).tm_hour;
}
int CTime::GetMinute() const
{
    return localParts(secs_).tm_min;
}
int CTime::GetSecond() const
{
    return localParts(secs_).tm_sec;
}
void CTime::GetDayAndHour(int& day, int& hour) const
{
    const std::tm parts = localParts(secs_);
    day = parts.tm_mday;
    hour = parts.tm_hour;
}
int CTime::GetDayOfWeek() const
{
    return localParts(secs_).tm_wday + 1;
}
int CTime::GetDayOfYear() const
{
    return localParts(secs_).tm_yday + 1;
}

QDate CTime::date() const
{
    const std::tm parts = localParts(secs_);
    return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
}

QByteArray CTime::Format(const char* format) const
{
    QByteArray out;
    if (format)
        formatInto(out, format, localParts(secs_));
    return out;
}

const ClockSource& clockSource()
{
    const ClockSource* source = currentSource.load(std::memory_order_acquire);
    return source ? *source : systemClock;
}

const ClockSource* setClockSource(const ClockSource* source)
{
    return currentSource.exchange(source, std::memory_order_acq_rel);
}

quint32 GetTickCount()
{
    return clockSource().tickCount();
}

ManualClock::ManualClock(CTime start, quint32 tick) : msecs_(start.GetTime() * 1000), tick_(tick) {}

void ManualClock::advance(qint64 milliseconds)
{
    msecs_.fetch_add(milliseconds);
    tick_.fetch_add(quint32(quint64(milliseconds)));
}

} // namespace ztx
