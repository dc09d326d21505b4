#include "inspection/parameter_readout.h"

#include "platform/clock.h"
#include "protocol/table_replies.h"

#include <cstdio>

namespace ztx {

namespace {

bool endsIn9or0(int n)
{
    return n % 10 == 9 || n % 10 == 0;
}

} // namespace

std::vector<QByteArray> parameterCommands(int sensorType)
{
    std::vector<QByteArray> out;
    if (sensorType == kLongParameterListType) {
        for (int l = 5; l <= 6; ++l)
            for (int m = 1; m <= 78; ++m)
                if (!endsIn9or0(m))
                    out.push_back("DP" + QByteArray::number(l * 100 + m));
    } else {
        for (int l = 21; l <= 98; ++l)
            if (!endsIn9or0(l))
                out.push_back("DP" + QByteArray::number(l));
    }
    return out;
}

bool readParameterList(int sensorType, int highestMass, const ParameterExchange& exchange,
                       std::array<int, kReadoutMaxima>& maxima, QByteArray& text)
{
    const std::vector<QByteArray> commands = parameterCommands(sensorType);
    for (size_t k = 0; k < commands.size() && k < maxima.size(); ++k) {
        const QByteArray& command = commands[k];
        QByteArray reply;
        if (!exchange(command, reply))
            return false;
        text += command;
        text += "\n\n";
        text += reply;
        maxima[k] =
            parameterReplyMaximum(reply.constData(), reply.size(), parameterFirstField(command), int(k), highestMass);
    }
    return true;
}

std::vector<QByteArray> parameterResultLines(int sensorType, const std::array<int, kReadoutMaxima>& maxima)
{
    const size_t count = sensorType == kLongParameterListType ? 128 : 64;
    std::vector<QByteArray> lines;
    lines.reserve(count);
    long number = sensorType == kLongParameterListType ? 501 : 21;
    for (size_t i = 0; i < count; ++i) {
        char line[64];
        const long value = maxima[i];
        std::snprintf(line, sizeof line, "DP%ld = %5ld : %s", number, value, value < kParameterNgFrom ? "OK" : "NG");
        lines.emplace_back(line);
        number += number % 10 == 8 ? 3 : 1;
        if (number == 581)
            number = 601;
    }
    return lines;
}

QString fileNamePartText(const QString& text)
{
    static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
    QString out = text;
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control || kRefused.contains(c))
            c = QLatin1Char('_');
    return out;
}

QString parameterLogPath(const QString& dataFolder, int sensorNo, qint64 time, const QString& text)
{
    return dataFolder + QStringLiteral("S%1_").arg(sensorNo) + CTime(time).FormatText("%y%m%d_%H%M%S")
           + fileNamePartText(text) + QStringLiteral(".log");
}

} // namespace ztx
