// What the inspection procedures write into the results table `Vorna`:
// the column names, the values as their texts round them, the statement
// lists of each write, the coefficient command of the total-pressure
// correction, the Access ID rule and the driver's connection string.
// Every statement binds its value and the ID; nothing outside is pasted
// into the SQL text.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ztx {

struct InspectStatement
{
    QString column;
    // A "%e" or "%lf" value is bound as the double of its text, the CO
    // value as the integer of its four digits.
    bool integer = false;
    double value = 0.0;
    qint64 integerValue = 0;
};

struct InspectWrite
{
    QString accessId;
    std::vector<InspectStatement> statements;
};

// `update Vorna set "<column>"=? where ID=?`.
QString inspectStatementText(const QString& column);

// The Access ID: 1 to 18 digits 0-9 and nothing else.
bool accessIdValid(const QString& id);
inline constexpr const char* kAccessIdMessage = "Access IDに数値を入れてください";

// The value as "%e" writes it, read back.
double roundedE(double value);

// The coefficient command of the total-pressure correction for the
// measured total pressure: "CO" and four characters (three mantissa
// digits and the band). None when the pressure is 0 or below or the
// coefficient lies outside 0.1 <= c < 100, which the four characters
// cannot carry.
std::optional<QByteArray> tpCoefficientCommand(int headFamily, double measured);
inline constexpr const char* kCoefficientRefusedMessage = "全圧補正係数が範囲外のため送信しません。";

// The statement lists.
std::vector<InspectStatement> tpCalibFirstStatements(int headFamily, double measured,
                                                     const std::optional<QByteArray>& command);
std::vector<InspectStatement> tpCalibSecondStatements(double measured);
// -V/1000 with V held to the sensor's SEM range, as "%lf" writes it.
double semVoltageValue(int semHv, int low, int high);
std::vector<InspectStatement> sensStatements(int headFamily, int step, double result, double voltage);
std::vector<InspectStatement> localStatements(const std::array<double, 5>& values);
std::vector<InspectStatement> baseStatements(int step, double maximum);

// The row of a sensor kind in the SENS tables: 0 for kind 1 .. 3 for kinds
// 4 and 5, -1 for a kind without SENS.
int sensKindRow(int headFamily);
// The last step of SENS for a sensor kind (0: no SENS).
int sensStepCount(int headFamily);

// ACCESS.INI: [ACCESS] FILE (the database file) and DRIVER (the ODBC
// driver's name).
inline constexpr const char* kAccessIni = "ACCESS.INI";
inline constexpr const char* kDefaultDriver = "SQLite3";
inline constexpr const char* kDefaultDatabaseName = "Vorna検査data_DB.sqlite";
inline constexpr const char* kNotFoundSuffix = "が見つかりません";
inline constexpr const char* kSqlNgMessage = "SQL NG";
// The DSN-less connection string; none when a path cannot be given to the
// driver safely.
std::optional<QString> inspectConnectionString(const QString& driver, const QString& path);

} // namespace ztx
