// `InspectResultDatabase`: one write of inspection results into the table
// `Vorna` of the database ACCESS.INI names. Each write reads ACCESS.INI,
// looks the file up, opens it through QODBC with a DSN-less connection
// string, runs its statements with bound values in one transaction (the
// first refused statement ends the list with "SQL NG"), commits and closes.
#pragma once

#include "inspection/inspect_statements.h"

#include <QString>

#include <functional>

namespace ztx {

class InspectResultDatabase
{
public:
    // `box` shows a message to the operator.
    using Box = std::function<void(const QString& text)>;

    InspectResultDatabase(QString accessIni, QString defaultDatabase, Box box);

    // The file and the driver of ACCESS.INI (their defaults when absent).
    QString DatabaseFile() const;
    QString Driver() const;

    // False when nothing reached the database or a statement was refused.
    bool Write(const InspectWrite& write);

private:
    QString accessIni_;
    QString defaultDatabase_;
    Box box_;
};

} // namespace ztx
