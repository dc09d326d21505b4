// The integral result of a range chosen on a Trend graph: the texts its
// dialog shows and the "_IR.TXT" file the dialog's "Save" writes beside the
// data file.
#pragma once

#include <QString>

#include <array>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

// In the dialog's order: CH1..CH10, T.P., An1, An2, CH11..CH20.
inline constexpr int kIntegralRows = 23;

struct IntegralResultTexts
{
    QString fileName;
    QString startTime; // "%H:%M:%S"
    QString endTime;
    std::array<QString, kIntegralRows> values;
};

// The label of row k (0..22) as the dialog writes it before its text.
QString integralRowLabel(int row);

// The texts of the records first..last and their integrals (one per value
// of a record): "%10.2e" and the unit's suffix, "----------" and the suffix
// for a channel that is not recorded (or a range without records).
IntegralResultTexts integralResultTexts(const CPendrixZTXDoc& doc, int first, int last,
                                        const std::vector<double>& values);

// The file name + "_IR.TXT" of a data file.
QString integralResultPath(const QString& dataFile);
// `SaveIntegralResult`: the dialog's texts, one line each with its label,
// CR LF, written as a durable replace; false with the reason when it could
// not be written.
bool SaveIntegralResult(const CPendrixZTXDoc& doc, const IntegralResultTexts& texts, QString* error);

} // namespace ztx
