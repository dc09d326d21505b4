#include "datafiles/csv_names.h"

#include "datafiles/csv_texts.h"
#include "datafiles/folder_tree.h"
#include "platform/clock.h"
#include "platform/number_text.h"

#include <QFileInfo>

#include <algorithm>

namespace ztx {

namespace {

const QString kCsvExtension = QStringLiteral(".CSV");

// Where the file name begins: after the last separator of either kind, so a
// path written the Windows way is split as well.
qsizetype fileNameStart(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    return std::max(slash, backslash) + 1;
}

} // namespace

QString csvRunName(int sensorNo, qint64 time)
{
    return QStringLiteral("S%1_").arg(sensorNo) + CTime(time).FormatText("%y%m%d_%H%M%S");
}

QString proposedCsvName(const QString& pathName, bool backgroundSubtracted)
{
    const qsizetype nameStart = fileNameStart(pathName);
    const qsizetype dot = pathName.lastIndexOf(QLatin1Char('.'));
    QString name = dot >= nameStart ? pathName.left(dot) + kCsvExtension : pathName + kCsvExtension;
    if (backgroundSubtracted) {
        const qsizetype csv = name.indexOf(kCsvExtension, nameStart);
        if (name.indexOf(QStringLiteral("_BG.CSV"), nameStart) < 0 && csv >= 0)
            name.insert(csv, QStringLiteral("_BG"));
    }
    return name;
}

QString automaticDataFileName(const QString& dataFolder, int sensorNo, qint64 firstRecordTime, bool scan)
{
    return dataFolder + csvRunName(sensorNo, firstRecordTime)
           + (scan ? QStringLiteral(".zts") : QStringLiteral(".ztt"));
}

QString automaticCsvName(const QString& csvFolder, int sensorNo, qint64 firstRecordTime)
{
    return freeFileName(csvFolder + csvRunName(sensorNo, firstRecordTime), kCsvExtension);
}

QString saveAsTextTitle(int sensorNo)
{
    return QString::fromLatin1(formatText(csv_text::SaveAsTextTitle, sensorNo));
}

} // namespace ztx
