// A results write of the inspection blocks the GUI thread for its open, its
// statements and its close. Timed over 200 writes each: a SENS write (two
// statements) and a LOCAL write (five) through QODBC and the SQLite ODBC
// driver on a file, beside the same updates through Qt's own SQLite driver
// on the same file. Target: p99 under 50 ms and at most 4 times the baseline.
#include "../bench_timing.h"

#include "inspection/gui/inspect_result_database.h"
#include "platform/codepage.h"
#include "platform/private_profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The table with the columns the timed writes use, and the row of ID 12.
bool makeTable(const QString& path, const std::vector<ztx::InspectStatement>& statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
        db.setDatabaseName(path);
        ok = db.open();
        QString sql = QStringLiteral("create table Vorna (\"ID\" integer primary key");
        for (const auto& s : statements)
            sql += QStringLiteral(", \"%1\" real").arg(s.column);
        QSqlQuery q(db);
        ok = ok && q.exec(sql + QLatin1Char(')')) && q.exec(QStringLiteral("insert into Vorna (ID) values (12)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
    return ok;
}

// The same updates through Qt's own driver: open, transaction, statements,
// commit, close.
void baseline(const QString& path, const ztx::InspectWrite& write)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("baseline"));
        db.setDatabaseName(path);
        db.open();
        db.transaction();
        for (const auto& s : write.statements) {
            QSqlQuery q(db);
            q.prepare(ztx::inspectStatementText(s.column));
            q.addBindValue(s.value);
            q.addBindValue(qint64(12));
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("baseline"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = QDir(dir.path()).filePath(QStringLiteral("Vorna.sqlite"));
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("ACCESS.INI"));
    ztx::InspectWrite sens{QStringLiteral("12"), ztx::sensStatements(1, 2, 3.2e-7, -1.2)};
    ztx::InspectWrite local{QStringLiteral("12"), ztx::localStatements({1e-9, 2e-9, 3e-9, 4e-9, 5e-9})};
    std::vector<ztx::InspectStatement> all = sens.statements;
    all.insert(all.end(), local.statements.begin(), local.statements.end());
    if (!makeTable(db, all)
        || !ztx::WritePrivateProfileString("ACCESS", "FILE", QByteArrayView(ztx::toCp932(db)), ini)) {
        std::printf("FAILED the database file could not be made\n");
        return 1;
    }
    int failures = 0;
    ztx::InspectResultDatabase writer(ini, db, [&](const QString& text) {
        ++failures;
        std::printf("box: %s\n", text.toUtf8().constData());
    });
    constexpr int kWrites = 200;
    const std::vector<bench::Timing> t = bench::timeInTurns(
        kWrites, {[&] { writer.Write(sens); }, [&] { baseline(db, sens); }, [&] { writer.Write(local); },
                  [&] { baseline(db, local); }});
    const char* const names[] = {"SENS write, QODBC", "SENS write, QSQLITE", "LOCAL write, QODBC", "LOCAL write, QSQLITE"};
    for (size_t i = 0; i < t.size(); ++i)
        std::printf("%-22s median %7.3f ms  p99 %7.3f ms\n", names[i], t[i].median, t[i].p99);
    bool ok = failures == 0;
    for (size_t i = 0; i < t.size(); i += 2) {
        const double ratio = t[i + 1].p99 > 0 ? t[i].p99 / t[i + 1].p99 : 0.0;
        const bool within = t[i].p99 < 50.0 && ratio <= 4.0;
        std::printf("%s: p99 %.3f ms, %.2f times the baseline: %s\n", names[i], t[i].p99, ratio,
                    within ? "within the target" : "OUTSIDE the target");
        ok = ok && within;
    }
    return ok ? 0 : 1;
}
