#include "inspection/resolution_points.h"

#include "datafiles/folder_tree.h"
#include "platform/codepage.h"
#include "platform/private_profile.h"

#include <QFileInfo>

namespace ztx {

namespace {

constexpr const char* kSection = "RESOLUTION";
// The longest folder the section keeps, as its 256-byte buffer holds it.
constexpr int kSavePathBuffer = 256;
constexpr int kTableLowest = 1;

QByteArray key(const char* prefix, int point)
{
    return QByteArray(prefix) + QByteArray::number(point).rightJustified(2, '0');
}

QString pointNumber(int point)
{
    return QString::number(point).rightJustified(2, QLatin1Char('0'));
}

} // namespace

ResolutionPoints readResolutionPoints(const QString& file)
{
    ResolutionPoints p;
    for (int k = 0; k < kResolutionPointCount; ++k) {
        p.ou[size_t(k)] = GetPrivateProfileInt(kSection, key("OU", k + 1), p.ou[size_t(k)], file);
        p.od[size_t(k)] = GetPrivateProfileInt(kSection, key("0D", k + 1), p.od[size_t(k)], file);
    }
    return p;
}

bool writeResolutionPoints(const ResolutionPoints& points, const QString& file)
{
    bool ok = true;
    for (int k = 0; k < kResolutionPointCount; ++k)
        ok = WritePrivateProfileString(kSection, key("OU", k + 1), QByteArray::number(points.ou[size_t(k)]), file)
             && ok;
    return ok;
}

QString readResolutionSavePath(const QString& file, const QString& programFolder)
{
    const QString kept = fromCp932(GetPrivateProfileString(kSection, "SavePath", "", kSavePathBuffer, file));
    if (kept.isEmpty() || !QFileInfo(kept).isDir())
        return programFolder;
    return kept;
}

bool writeResolutionSavePath(const QString& folder, const QString& file)
{
    return WritePrivateProfileString(kSection, "SavePath", toCp932(folder), file);
}

QString resolutionValidation(const ResolutionPoints& p)
{
    for (int k = 0; k < kResolutionPointCount; ++k)
        if (p.ou[size_t(k)] < 0)
            return QStringLiteral("OU%1 : 0以上の値を入れてください。").arg(pointNumber(k + 1));
    for (int k = 0; k < kResolutionPointCount; ++k)
        if (p.ou[size_t(k)] > kResolutionTableEntries)
            return QStringLiteral("OU%1 : 400以下の値を入れてください。").arg(pointNumber(k + 1));
    for (int k = 1; k < kResolutionPointCount; ++k)
        if (p.ou[size_t(k)] <= p.ou[size_t(k - 1)])
            return QStringLiteral("以下条件入力をして下さい。\nOU01 < OU02 < OU03 < OU04 < OU05 < OU06 < OU07 < OU08 < "
                                  "OU09 < OU10");
    for (int k = 0; k < kResolutionPointCount; ++k)
        if (p.od[size_t(k)] < 80 || p.od[size_t(k)] > 255)
            return QStringLiteral("0D%1 : 80～255の値を入れてください。").arg(pointNumber(k + 1));
    return {};
}

QByteArray resolutionCommand(int point, int ou, int od)
{
    return QString::asprintf("OU%02d%03dOD%03d", point, ou, od).toLatin1();
}

QByteArray resolutionFileBytes(const ResolutionPoints& points)
{
    QByteArray bytes;
    for (int k = 0; k < kResolutionPointCount; ++k)
        bytes += resolutionCommand(k + 1, points.ou[size_t(k)], points.od[size_t(k)]) + "\r\n";
    return bytes;
}

void applyResolutionTable(ResolutionPoints& points, const std::array<int, kResolutionTableEntries>& table)
{
    for (int k = 0; k < kResolutionPointCount; ++k) {
        const int ou = points.ou[size_t(k)];
        if (ou >= kTableLowest && ou <= kResolutionTableEntries)
            points.od[size_t(k)] = table[size_t(ou - kTableLowest)];
    }
}

QString resolutionFileName(const QString& folder, const QString& model, const QDateTime& at)
{
    return folder + fileNameIdText(model) + at.toString(QStringLiteral("_yyyyMMdd_HHmmss")) + QStringLiteral("_分解能")
           + QStringLiteral(".txt");
}

} // namespace ztx
