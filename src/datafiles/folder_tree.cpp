#include "datafiles/folder_tree.h"

#include "datafiles/csv_names.h"
#include "datafiles/ztx_data.h"
#include "platform/clock.h"

#include <QDir>
#include <QFileInfo>

namespace ztx {

namespace {

void makeLevel(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder);
}

} // namespace

QString treeKindFolder(int fileType)
{
    switch (fileType) {
    case ZtxFileDate: return QStringLiteral("DateData");
    case ZtxFileLot: return QStringLiteral("LotData");
    case ZtxFileGlass: return QStringLiteral("GlassData");
    case ZtxFileHour: return QStringLiteral("HourData");
    default: return QString();
    }
}

QByteArray withoutTrailingBlanks(const QByteArray& id)
{
    qsizetype n = id.size();
    while (n > 0 && id[n - 1] == ' ')
        --n;
    return id.left(n);
}

QString fileNameIdText(const QString& id)
{
    qsizetype n = id.size();
    while (n > 0 && id[n - 1] == QLatin1Char(' '))
        --n;
    QString text = id.left(n);
    for (QChar& c : text)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return text;
}

QString treeMonthFolder(const QString& base, int fileType, qint64 time, bool create)
{
    const QString kind = base + treeKindFolder(fileType) + QLatin1Char('/');
    const QString month = kind + CTime(time).FormatText("%Y_%m") + QLatin1Char('/');
    if (create) {
        makeLevel(kind);
        makeLevel(month);
    }
    return month;
}

QString treeFileBase(int sensorNo, qint64 time, int fileType, const QString& id)
{
    QString name = csvRunName(sensorNo, time);
    if (fileType == ZtxFileLot || fileType == ZtxFileGlass)
        name += QLatin1Char('_') + fileNameIdText(id);
    return name;
}

QString freeFileName(const QString& base, const QString& extension)
{
    QString name = base + extension;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("_%1").arg(n) + extension;
    return name;
}

} // namespace ztx
