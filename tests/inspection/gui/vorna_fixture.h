// A results database for the tests: the demo's fixture script run through
// Qt's own SQLite driver into a file, read back the same way.
#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>

inline bool makeVornaFixture(const QString& path, const QStringList& dropColumns = {})
{
    QFile script(QStringLiteral(ZTX_TEST_DATA "/../../scripts/vorna-fixture.sql"));
    if (!script.open(QIODevice::ReadOnly))
        return false;
    QString sql = QString::fromUtf8(script.readAll());
    for (const QString& c : dropColumns)
        sql.replace(QStringLiteral("\"%1\" REAL,").arg(c), QString());
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& statement : sql.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
            if (statement.trimmed().isEmpty())
                continue;
            QSqlQuery q(db);
            ok = q.exec(statement) && ok;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// The value of a column of row 12; a null QVariant when NULL.
inline QVariant vornaValue(const QString& path, const QString& column, qint64 id = 12)
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select \"%1\" from Vorna where ID=?").arg(column));
            q.addBindValue(id);
            if (q.exec() && q.next())
                v = q.value(0);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return v;
}
