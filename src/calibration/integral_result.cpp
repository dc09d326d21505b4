#include "calibration/integral_result.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/durable_file.h"
#include "platform/number_text.h"

namespace ztx {

namespace {

// The trend entry (1..20 channels, 21 T.P., 22 An1, 23 An2) of row k.
int entryOfRow(int row)
{
    if (row < 10)
        return row + 1;
    if (row < 13)
        return 21 + (row - 10);
    return row - 13 + 11;
}

QString pressureSuffix(int unit)
{
    return unit == 1 ? QStringLiteral(" (Torr*s)") : unit == 2 ? QStringLiteral(" (mbar*s)") : QStringLiteral(" (Pa*s)");
}

} // namespace

QString integralRowLabel(int row)
{
    const int entry = entryOfRow(row);
    if (entry <= 20)
        return QStringLiteral("Integral value CH%1  :  ").arg(entry);
    if (entry == 21)
        return QStringLiteral("Integral value T.P.  :  ");
    return QStringLiteral("Integral value An%1  :  ").arg(entry - 21);
}

IntegralResultTexts integralResultTexts(const CPendrixZTXDoc& doc, int first, int last,
                                        const std::vector<double>& values)
{
    IntegralResultTexts t;
    t.fileName = doc.PathName;
    const int count = int(doc.RecordCount());
    if (first >= 0 && first < count)
        t.startTime = CTime(doc.records[size_t(first)].time).FormatText("%H:%M:%S");
    if (last >= 0 && last < count)
        t.endTime = CTime(doc.records[size_t(last)].time).FormatText("%H:%M:%S");
    const QString pressure = pressureSuffix(doc.pressureUnit);
    const int unitKind = doc.Recipe.trendUnitY;
    const QString channel = unitKind == 0   ? QStringLiteral(" (A*s)")
                            : unitKind == 1 ? pressure
                                            : QStringLiteral(" (ppm*s)");
    for (int row = 0; row < kIntegralRows; ++row) {
        const int entry = entryOfRow(row);
        const QString suffix = entry <= 20 ? channel : pressure;
        const int position = entry <= 20   ? doc.TrendValuePosition(entry)
                             : entry == 21 ? (doc.trendSwitches.tp ? doc.measuredCount : -1)
                                           : doc.TrendValuePosition(entry == 22 ? kRatio1Entry : kRatio2Entry);
        if (position >= 0 && position < int(values.size()))
            t.values[size_t(row)] = QString::fromLatin1(formatText("%10.2e", values[size_t(position)])) + suffix;
        else
            t.values[size_t(row)] = QStringLiteral("----------") + suffix;
    }
    return t;
}

QString integralResultPath(const QString& dataFile)
{
    return dataFile + QStringLiteral("_IR.TXT");
}

bool SaveIntegralResult(const CPendrixZTXDoc& doc, const IntegralResultTexts& texts, QString* error)
{
    QByteArray out;
    const auto line = [&out](const QString& label, const QString& text) {
        out += (label + text).toLocal8Bit() + "\r\n";
    };
    line(QString(), texts.fileName);
    line(QStringLiteral("Start time  :  "), texts.startTime);
    line(QStringLiteral("End time  :  "), texts.endTime);
    for (int row = 0; row < kIntegralRows; ++row)
        line(integralRowLabel(row), texts.values[size_t(row)]);
    return writeFileDurably(integralResultPath(doc.PathName), out, error);
}

} // namespace ztx
