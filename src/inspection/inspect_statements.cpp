#include "inspection/inspect_statements.h"

#include <cmath>

namespace ztx {

namespace {

InspectStatement real(const char* column, double value)
{
    InspectStatement s;
    s.column = QString::fromUtf8(column);
    s.value = value;
    return s;
}

// The current column of each SENS step by kind (1, 2, 3, 4 and 5).
const char* const kSensCurrent[4][6] = {
    {"感度確認/FC_400uA", "感度確認/SEM_400uA_5e-7A以上", "感度確認/FC_100uA", "感度確認/SEM_100uA_5e-7A以上"},
    {"感度確認/FC_FIL2_5e-11A以上", "感度確認/SEM_FIL2_2,5e-6A以上", "感度確認/FC_FIL1_5e-11A以上",
     "感度確認/SEM_FIL1_2,5e-6A以上"},
    {"感度確認/FC_FIL2_1mA_1,25e-9A以上", "感度確認/FC_FIL2_500uA_6,25e-10A以上", "感度確認/SEM_FIL2_500uA_6,25e-6A以上",
     "感度確認/FC_FIL1_1mA_1,25e-9A以上", "感度確認/FC_FIL1_500uA_6,25e-10A以上", "感度確認/SEM_FIL1_500uA_,6,25e-6A以上"},
    {"感度確認/FC_10uA_,5e-12A以上", "感度確認/SEM_10uA_5e-8A以上"},
};
const char* const kSensVoltage[4][6] = {
    {nullptr, "感度確認/SEM_400uA_-1kV以内", nullptr, "感度確認/SEM_100uA_-1kV以内"},
    {nullptr, "感度確認/SEM_FIL2_-1,5kV以内", nullptr, "感度確認/SEM_FIL1_-1,5kV以内"},
    {nullptr, nullptr, "感度確認/SEM_FIL2_500uA_-1,5kV以内", nullptr, nullptr, "感度確認/SEM_FIL1_500uA_-1,5kV以内"},
    {nullptr, "感度確認/SEM_10uA_-1,5kV以内"},
};

} // namespace

int sensKindRow(int headFamily)
{
    switch (headFamily) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5: return 3;
    default: return -1;
    }
}

QString inspectStatementText(const QString& column)
{
    return QStringLiteral("update Vorna set \"%1\"=? where ID=?").arg(column);
}

bool accessIdValid(const QString& id)
{
    if (id.isEmpty() || id.size() > 18)
        return false;
    for (const QChar c : id)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

double roundedE(double value)
{
    return QString::asprintf("%e", value).toDouble();
}

std::optional<QByteArray> tpCoefficientCommand(int headFamily, double measured)
{
    if (!(measured > 0.0))
        return std::nullopt;
    const double reference = headFamily == 1 ? 0.005 : 0.0005;
    const double c = reference / measured;
    if (!std::isfinite(c) || c < 0.1 || c >= 100.0)
        return std::nullopt;
    const QByteArray text = QString::asprintf("%e", c).toLatin1();
    QByteArray command("CO");
    command += text[0];
    command += text[2];
    command += text[3];
    command += c >= 10.0 ? '6' : c >= 1.0 ? '5' : '4';
    return command;
}

std::vector<InspectStatement> tpCalibFirstStatements(int headFamily, double measured,
                                                     const std::optional<QByteArray>& command)
{
    std::vector<InspectStatement> list;
    list.push_back(real("全圧補正_IG指示値", headFamily == 1 ? 0.005 : 0.0005));
    list.push_back(real("全圧補正_初期TP値", roundedE(measured)));
    if (command) {
        InspectStatement co = real("全圧値補正_CO値", 0.0);
        co.integer = true;
        co.integerValue = command->mid(2).toLongLong();
        list.push_back(co);
    }
    return list;
}

std::vector<InspectStatement> tpCalibSecondStatements(double measured)
{
    return {real("全圧値補正_TP値", roundedE(measured))};
}

double semVoltageValue(int semHv, int low, int high)
{
    int v = semHv;
    if (v < low)
        v = low;
    if (v > high)
        v = high;
    return QString::asprintf("%lf", -double(v) / 1000.0).toDouble();
}

int sensStepCount(int headFamily)
{
    switch (headFamily) {
    case 1:
    case 2: return 4;
    case 3: return 6;
    case 4:
    case 5: return 2;
    default: return 0;
    }
}

std::vector<InspectStatement> sensStatements(int headFamily, int step, double result, double voltage)
{
    const int row = sensKindRow(headFamily);
    if (row < 0 || step < 1 || step > sensStepCount(headFamily))
        return {};
    const InspectStatement current = real(kSensCurrent[row][step - 1], roundedE(result));
    // A step without a voltage column runs its current statement again.
    if (const char* v = kSensVoltage[row][step - 1])
        return {current, real(v, voltage)};
    return {current, current};
}

std::vector<InspectStatement> localStatements(const std::array<double, 5>& values)
{
    const char* const columns[5] = {"5種/He_トレンド", "5種/H2O_トレンド", "5種/N2_トレンド", "5種/O2_トレンド",
                                    "5種/ANY_トレンド"};
    std::vector<InspectStatement> list;
    for (size_t i = 0; i < 5; ++i)
        list.push_back(real(columns[i], roundedE(values[i])));
    return list;
}

std::vector<InspectStatement> baseStatements(int step, double maximum)
{
    if (step == 1)
        return {real("DCAMP-OFFSET/BG_FC", roundedE(maximum))};
    if (step == 2)
        return {real("DCAMP-OFFSET/BG_SEM", roundedE(maximum))};
    return {};
}

std::optional<QString> inspectConnectionString(const QString& driver, const QString& path)
{
    if (driver.compare(QLatin1String("SQLite3"), Qt::CaseInsensitive) == 0
        || driver.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        // The driver takes the file as a URI: the UTF-8 path percent-encoded
        // reaches its file, and mode=rw never creates one.
        const QByteArray encoded = path.toUtf8().toPercentEncoding("/");
        return QStringLiteral("Driver={%1};Database=file:%2?mode=rw").arg(driver, QString::fromLatin1(encoded));
    }
    for (const QChar c : path)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') || c.unicode() < 0x20
            || c.unicode() == 0x7F)
            return std::nullopt;
    for (const QChar c : driver)
        if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}') || c.unicode() < 0x20)
            return std::nullopt;
    return QStringLiteral("Driver={%1};Database=%2").arg(driver, path);
}

} // namespace ztx
