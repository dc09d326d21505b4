// The application profile: the per-user settings the program kept in the
// registry, here an INI file written by the private-profile engine.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace ztx {

class PrivateProfileFile;

// A value as the profile stores it: blanks at either end and a surrounding
// pair of quotes would be lost on reading, so such a value gets one more
// pair of quotes.
QByteArray profileStoredValue(QByteArrayView value);

class AppProfile
{
public:
    // File = $ZTX_PROFILE when set, else the user's configuration folder
    // (QStandardPaths::AppConfigLocation) + "/profile.ini".
    static AppProfile& instance();

    QString filePath() const;
    void setFilePath(const QString& path); // tests; an empty path goes back to the default

    QByteArray GetProfileString(QByteArrayView section, QByteArrayView key, QByteArrayView def = {}) const;
    int GetProfileInt(QByteArrayView section, QByteArrayView key, int def) const;
    // Creates the folder on first write. Returns false when the file could not
    // be written (the caller reports it).
    bool WriteProfileString(QByteArrayView section, QByteArrayView key, std::optional<QByteArrayView> value);
    bool WriteProfileInt(QByteArrayView section, QByteArrayView key, int value);
    // Many keys of one section, each as WriteProfileString stores it: one
    // read of the file, one write at most.
    bool WriteProfileStrings(QByteArrayView section, const std::vector<std::pair<QByteArray, QByteArray>>& values);

    // Many keys at once: the file as it stands, changed in memory and
    // written back as a whole (durably: a failed write keeps the old file).
    PrivateProfileFile load() const;
    bool save(const PrivateProfileFile& file, QString* error = nullptr);

    static QString defaultFilePath();

private:
    AppProfile() = default;
    QString path_; // empty: defaultFilePath()
};

} // namespace ztx
