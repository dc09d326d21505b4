#include "view/picture_texts.h"

#include "platform/number_text.h"

#include <cmath>

namespace ztx {

QByteArray shownExponent(double v)
{
    return formatExpShown("%10.2e", v);
}

const char* pressureUnitName(int pressureUnit)
{
    switch (pressureUnit) {
    case 1: return "Torr";
    case 2: return "mbar";
    default: return "Pa";
    }
}

QByteArray trendValueText(double v)
{
    const QByteArray full = formatE("%10.2e", v);
    if (full.size() != 10)
        return dropFirstExponentDigit(full);
    return full.left(7) + full.mid(8, 2);
}

// The value text of the panel with its unit.
static QByteArray withUnit(const QByteArray& text, const char* unit)
{
    return ":" + text + unit + " ";
}

QByteArray trendChannelValue(double v, int unitKind, int pressureUnit)
{
    const QByteArray text = trendValueText(v);
    switch (unitKind) {
    case 0: return withUnit(text, "A");
    case 2: return withUnit(text, "ppm");
    default: return withUnit(text, pressureUnitName(pressureUnit));
    }
}

QByteArray trendPressureValue(double v, int pressureUnit)
{
    return withUnit(trendValueText(v), pressureUnitName(pressureUnit));
}

QByteArray trendAnalogValue(double v, bool ratio, int analogKind, int pressureUnit)
{
    if (ratio)
        return ":" + trendValueText(v) + "    ";
    switch (analogKind) {
    case 1: return formatText(":%7.1fdeg    ", v);
    case 2: return formatText(": %f     ", v);
    default: return trendPressureValue(v, pressureUnit);
    }
}

QByteArray trendChannelName(QByteArrayView gasName)
{
    return formatText("%-6s ", gasName.toByteArray());
}

QByteArray scanPressureValue(double v, int pressureUnit)
{
    return shownExponent(v) + pressureUnitName(pressureUnit) + " ";
}

QByteArray scanAnalogValue(double v, int analogKind, int pressureUnit)
{
    switch (analogKind) {
    case 1: return formatText("%7.1fdeg   ", v);
    case 2: return formatText("%f", v);
    default: return scanPressureValue(v, pressureUnit);
    }
}

QByteArray scanCursorValue(double v, int valueKind, int pressureUnit)
{
    QByteArray unit;
    switch (valueKind) {
    case 0: unit = "A "; break;
    case 2: unit = "ppm "; break;
    default: unit = QByteArray(pressureUnitName(pressureUnit)) + " "; break;
    }
    const QByteArray number = shownExponent(v);
    const qsizetype tail = pressureUnit == 1 || pressureUnit == 2 ? 5 : 3;
    return number + unit.left(tail);
}

QByteArray scanCursorMass(int mass)
{
    return formatText("m/z=%3d   ", mass);
}

QByteArray chamberPressureText(double pascals)
{
    return formatE("%10.2ePa     ", pascals);
}

QByteArray elapsedText(qint64 seconds)
{
    // Records out of time order give a negative span; the panel shows 0 then.
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds / 3600;
    const qint64 withinHour = seconds % 3600;
    return formatText("%4d", int(hours)) + formatText(":%02d:%02d  ", int(withinHour / 60), int(withinHour % 60));
}

QByteArray hostIdText(QByteArrayView field)
{
    qsizetype end = 0;
    while (end < field.size() && field[end] != '\0')
        ++end;
    while (end > 0 && field[end - 1] == ' ')
        --end;
    return QByteArray(field.data(), end);
}

} // namespace ztx
