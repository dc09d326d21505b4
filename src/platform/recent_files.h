// The recent-file list of the File menus: the data files saved or finished
// last, newest first, kept in the application profile so that the next start
// shows them again.
#pragma once

#include <QString>
#include <QStringList>

namespace ztx {

class AppProfile;

class RecentFileList
{
public:
    static constexpr int kSize = 4;

    // The path goes to the top; an entry of the same path moves there, and
    // the oldest drops off a full list.
    void add(const QString& path);
    void remove(int index);
    const QStringList& paths() const { return paths_; }

    // Section "Recent File List", keys "File1".. in list order.
    void load(const AppProfile& profile);
    // False when the profile could not be written.
    bool save(AppProfile& profile) const;

    // The menu text of entry index: "&1 path".
    QString menuText(int index) const;

private:
    QStringList paths_;
};

} // namespace ztx
