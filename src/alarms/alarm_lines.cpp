#include "alarms/alarm_lines.h"

#include "platform/number_text.h"

namespace ztx {

QByteArray alarmLineHead(const CTime& time, int sensor, const QByteArray& chamberName)
{
    return formatText("%s  S%-2d %-16s", time.Format("%H:%M:%S"), sensor, chamberName);
}

QByteArray pressureField(double value, const QByteArray& unitText)
{
    return formatE("%9.2e", value) + formatText("%-6s", unitText);
}

QByteArray massField(int mass, const QByteArray& gasName)
{
    QByteArray name = gasName;
    while (name.endsWith(' '))
        name.chop(1);
    return formatText("%d(%s)", mass, name);
}

QByteArray deviceLine(const QByteArray& head, const QByteArray& status)
{
    return head + QByteArray(51, ' ') + status;
}

QByteArray channelLine(const QByteArray& head, const QByteArray& tpField, const char* tag, int number,
                       const QByteArray& massText, const QByteArray& ppField, const QByteArray& status)
{
    return head + tpField + formatText("  %s%-2d  %-9s  %s  %s", tag, number, massText, ppField, status);
}

QByteArray scanLine(const QByteArray& head, const QByteArray& tpField, const QByteArray& massText,
                    const QByteArray& ppField, const QByteArray& status)
{
    return head + tpField + QByteArray(8, ' ') + formatText("%-9s  %s  %s", massText, ppField, status);
}

QByteArray messageLine(const QByteArray& head, const QByteArray& tpField, const QByteArray& text)
{
    return head + tpField + QByteArray(36, ' ') + text;
}

} // namespace ztx
