#include "settings/he_proof_settings.h"

#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/private_profile.h"
#include "platform/value_text.h"

#include <cmath>

namespace ztx {

namespace {

struct DateParts
{
    int year = 0, month = 0, day = 0;
};

int leadingNumber(QByteArrayView text)
{
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > 100000)
            break;
    }
    return value;
}

// "yyyy/m/d": the first "/" is the fifth character, the next one the second
// or third character after it; month and day are not checked against the
// calendar.
bool parseDate(QByteArrayView text, DateParts* out)
{
    if (text.indexOf('/') != 4)
        return false;
    DateParts d;
    d.year = leadingNumber(text.first(4));
    const QByteArrayView rest = text.sliced(5);
    const qsizetype slash = rest.indexOf('/');
    if (slash != 1 && slash != 2)
        return false;
    d.month = leadingNumber(rest.first(slash));
    d.day = leadingNumber(rest.sliced(slash + 1));
    // The file is outside input: a month or day no calendar has counts no days.
    if (d.year == 0 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    *out = d;
    return true;
}

bool leapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysOfMonth(int y, int m)
{
    if (m == 2)
        return leapYear(y) ? 29 : 28;
    return m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31;
}

int DaysLeftInYear(int y, int m, int d)
{
    int days = 0;
    for (int k = m; k <= 12; ++k)
        days += daysOfMonth(y, k);
    return days - d + 1;
}

int DayOfYear(int y, int m, int d)
{
    int days = d;
    for (int k = 1; k < m; ++k)
        days += daysOfMonth(y, k);
    return days;
}

int DaysInFollowingYears(int y, int n)
{
    int days = 0;
    for (int k = y + 1; k <= y + n - 1; ++k)
        days += leapYear(k) ? 366 : 365;
    return days;
}

} // namespace

QByteArray heDateText(const CTime& time)
{
    return formatTextC("%4d/%02d/%02d", time.GetYear(), time.GetMonth(), time.GetDay());
}

int heElapsedDays(QByteArrayView setDate, QByteArrayView currentDate)
{
    DateParts a, b;
    if (!parseDate(setDate, &a) || !parseDate(currentDate, &b))
        return 0;
    if (b.year < a.year || (b.year == a.year && b.month < a.month)
        || (b.year == a.year && b.month == a.month && b.day < a.day))
        return -1;
    if (b.year == a.year && b.month == a.month)
        return b.day - a.day + 1;
    if (b.year == a.year) {
        int days = daysOfMonth(a.year, a.month) - a.day + 1 + b.day;
        for (int m = a.month + 1; m < b.month; ++m)
            days += daysOfMonth(a.year, m);
        return days;
    }
    int days = DayOfYear(b.year, b.month, b.day) + DaysLeftInYear(a.year, a.month, a.day);
    if (b.year > a.year + 1)
        days += DaysInFollowingYears(a.year, b.year - a.year);
    return days;
}

float heTargetCurrent(float initialCurrent, int elapsedDays)
{
    return float(double(initialCurrent) * std::pow(0.9997805, double(elapsedDays)));
}

HeProofSettings heProofSettingsAtConnection(bool heProofFlag, const QString& heProofIni, int sensor,
                                            QByteArrayView currentDate, const CTime& now,
                                            std::vector<HeProofNotice>* notices)
{
    HeProofSettings s;
    s.lastStartHour = now.GetHour();
    const QByteArray today = heDateText(now);
    if (!heProofFlag) {
        s.setDate = today;
        s.targetCurrent = heTargetCurrent(s.initialCurrent, 1);
        return s;
    }
    const PrivateProfileFile ini = PrivateProfileFile::load(heProofIni);
    const QByteArray section = formatTextC("Sensor%d", sensor);
    s.semAdjFlag = ini.getInt(section, "SemAdjFlag", 0);
    for (int i = 0; i < 6; ++i)
        s.semAdjTime[size_t(i)] = ini.getInt(section, formatTextC("SemAdjTime%d", i + 1), i);
    const QByteArray ion = ini.getString(section, "InitialIon", "1.00E-08", 20);
    s.initialCurrent = float(textToDouble(ion));
    s.setDate = ini.getString(section, "SetDate", today, 20);

    s.elapsedDays = heElapsedDays(s.setDate, currentDate);
    if (s.elapsedDays <= 0) {
        if (notices) {
            if (s.elapsedDays == 0)
                notices->push_back({QStringLiteral("The number of elapsed days is not correct. Set the number of "
                                                   "elapsed days at 1."),
                                    QStringLiteral("Fault of the number of elapsed days")});
            else
                notices->push_back({QStringLiteral("The date on which the initial set current was set is later "
                                                   "than the current date. \nSet the number of elapsed days at 1."),
                                    QStringLiteral("Fault of date")});
        }
        s.elapsedDays = 1;
    }
    s.targetCurrent = heTargetCurrent(s.initialCurrent, s.elapsedDays);
    if (s.targetCurrent == 0.0f) {
        if (notices)
            notices->push_back({QStringLiteral("The targeted current value of He sensitivity calibration is not "
                                               "correct. Set it at 1.00E-08."),
                                QStringLiteral("Fault of targeted current value")});
        s.targetCurrent = 1.00e-8f;
    }
    s.readHistory = true;
    return s;
}

} // namespace ztx
