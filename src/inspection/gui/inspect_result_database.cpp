#include "inspection/gui/inspect_result_database.h"

#include "platform/codepage.h"
#include "platform/private_profile.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <clocale>
#include <locale.h>
#include <string>

namespace ztx {

namespace {

constexpr int kPathBuffer = 256;

// The ODBC driver manager turns the statements' UTF-16 into the driver's
// narrow text by the character type of the locale at the connection; a
// locale other than UTF-8 (the C locale among them) loses every Japanese
// column name. The connection is made under UTF-8, which the SQLite driver
// reads: this thread's own locale for the while, so the workers' threads
// never see the process's locale change under them.
class Utf8CharacterType
{
public:
    Utf8CharacterType()
    {
        // The process's locale for every other category.
        const locale_t base = duplocale(LC_GLOBAL_LOCALE);
        if (base == locale_t(0))
            return;
        utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
        if (utf8_ == locale_t(0)) {
            freelocale(base);
            return;
        }
        previous_ = uselocale(utf8_);
    }
    ~Utf8CharacterType()
    {
        if (utf8_ == locale_t(0))
            return;
        uselocale(previous_);
        freelocale(utf8_);
    }
    Utf8CharacterType(const Utf8CharacterType&) = delete;
    Utf8CharacterType& operator=(const Utf8CharacterType&) = delete;

private:
    locale_t utf8_ = locale_t(0);
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

QString connectionName()
{
    static QAtomicInt next;
    return QStringLiteral("ztx-inspection-%1").arg(next.fetchAndAddRelaxed(1));
}

} // namespace

InspectResultDatabase::InspectResultDatabase(QString accessIni, QString defaultDatabase, Box box)
    : accessIni_(std::move(accessIni)), defaultDatabase_(std::move(defaultDatabase)), box_(std::move(box))
{}

QString InspectResultDatabase::DatabaseFile() const
{
    return fromCp932(GetPrivateProfileString("ACCESS", "FILE", toCp932(defaultDatabase_), kPathBuffer, accessIni_));
}

QString InspectResultDatabase::Driver() const
{
    return fromCp932(GetPrivateProfileString("ACCESS", "DRIVER", kDefaultDriver, kPathBuffer, accessIni_));
}

bool InspectResultDatabase::Write(const InspectWrite& write)
{
    // The ID was checked at the command; it is checked again here since it
    // goes to the database.
    if (!accessIdValid(write.accessId)) {
        box_(QString::fromUtf8(kAccessIdMessage));
        return false;
    }
    const QString path = DatabaseFile();
    const std::optional<QString> connection = inspectConnectionString(Driver(), path);
    if (!QFileInfo(path).isFile() || !connection) {
        box_(path + QString::fromUtf8(kNotFoundSuffix));
        return false;
    }
    const QString name = connectionName();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(*connection);
        bool opened = false;
        {
            const Utf8CharacterType utf8;
            opened = db.open();
        }
        if (!opened) {
            // The procedure goes on with its next state after the report.
            const QString error = db.lastError().text();
            box_(error.isEmpty() ? QStringLiteral("The database could not be opened.") : error);
            ok = false;
        } else {
            db.transaction();
            const qint64 id = write.accessId.toLongLong();
            for (const InspectStatement& s : write.statements) {
                QSqlQuery q(db);
                bool done = q.prepare(inspectStatementText(s.column));
                if (done) {
                    if (s.integer)
                        q.addBindValue(s.integerValue);
                    else
                        q.addBindValue(s.value);
                    q.addBindValue(id);
                    done = q.exec();
                }
                if (!done) {
                    box_(QString::fromUtf8(kSqlNgMessage));
                    ok = false;
                    break;
                }
            }
            // The statements before a refused one stay.
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace ztx
