#include "platform/app_profile.h"

#include "platform/private_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <limits>

namespace ztx {

namespace {

QMutex& pathMutex()
{
    static QMutex m;
    return m;
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1a';
}

} // namespace

// The registry kept a value exactly as written; the profile file trims blanks
// and strips one pair of quotes on read. Values that would lose something are
// written inside one more pair of quotes, so they read back unchanged.

QByteArray profileStoredValue(QByteArrayView value)
{
    const bool needsQuotes =
        !value.isEmpty()
        && (isBlankByte(value.front()) || isBlankByte(value.back())
            || (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()));
    if (!needsQuotes)
        return value.toByteArray();
    return '"' + value.toByteArray() + '"';
}

AppProfile& AppProfile::instance()
{
    static AppProfile profile;
    return profile;
}

QString AppProfile::defaultFilePath()
{
    const QString fromEnv = qEnvironmentVariable("ZTX_PROFILE");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/profile.ini");
}

QString AppProfile::filePath() const
{
    QMutexLocker lock(&pathMutex());
    return path_.isEmpty() ? defaultFilePath() : path_;
}

void AppProfile::setFilePath(const QString& path)
{
    QMutexLocker lock(&pathMutex());
    path_ = path;
}

QByteArray AppProfile::GetProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView def) const
{
    // No field-size limit: registry values had none.
    return GetPrivateProfileString(section, key, def, std::numeric_limits<int>::max(), filePath());
}

int AppProfile::GetProfileInt(QByteArrayView section, QByteArrayView key, int def) const
{
    return GetPrivateProfileInt(section, key, def, filePath());
}

bool AppProfile::WriteProfileString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value)
{
    const QString file = filePath();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    if (!value)
        return WritePrivateProfileString(section, key, std::nullopt, file);
    const QByteArray stored = profileStoredValue(*value);
    return WritePrivateProfileString(section, key, QByteArrayView(stored), file);
}

bool AppProfile::WriteProfileStrings(QByteArrayView section,
                                     const std::vector<std::pair<QByteArray, QByteArray>>& values)
{
    const QString file = filePath();
    // A file that is there has its folder: the folder is looked for only
    // before the first write.
    if (!QFileInfo::exists(file) && !QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    std::vector<std::pair<QByteArray, QByteArray>> stored;
    stored.reserve(values.size());
    for (const auto& [key, value] : values)
        stored.emplace_back(key, profileStoredValue(value));
    return WritePrivateProfileStrings(section, stored, file);
}

PrivateProfileFile AppProfile::load() const
{
    return PrivateProfileFile::load(filePath());
}

bool AppProfile::save(const PrivateProfileFile& file, QString* error)
{
    const QString path = filePath();
    if (QDir().mkpath(QFileInfo(path).absolutePath()) && file.save(path))
        return true;
    if (error)
        *error = QStringLiteral("The settings could not be written to %1.").arg(QDir::toNativeSeparators(path));
    return false;
}

bool AppProfile::WriteProfileInt(QByteArrayView section, QByteArrayView key, int value)
{
    const QByteArray text = QByteArray::number(value);
    return WriteProfileString(section, key, QByteArrayView(text));
}

} // namespace ztx
