#include "platform/recent_files.h"

#include "platform/app_profile.h"

#include <QDir>

namespace ztx {

namespace {

constexpr char kSection[] = "Recent File List";

QByteArray keyOf(int index)
{
    return "File" + QByteArray::number(index + 1);
}

} // namespace

void RecentFileList::add(const QString& path)
{
    if (path.isEmpty())
        return;
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > kSize)
        paths_.removeLast();
}

void RecentFileList::remove(int index)
{
    if (index >= 0 && index < paths_.size())
        paths_.removeAt(index);
}

void RecentFileList::load(const AppProfile& profile)
{
    paths_.clear();
    for (int i = 0; i < kSize; ++i) {
        const QString path = QString::fromUtf8(profile.GetProfileString(kSection, keyOf(i)));
        if (!path.isEmpty() && !paths_.contains(path))
            paths_ << path;
    }
}

bool RecentFileList::save(AppProfile& profile) const
{
    bool ok = true;
    for (int i = 0; i < kSize; ++i) {
        // A key past the end of the list goes, so a shorter list is not
        // read back with the old entries behind it.
        const QByteArray value = i < paths_.size() ? paths_[i].toUtf8() : QByteArray();
        ok = profile.WriteProfileString(kSection, keyOf(i),
                                        i < paths_.size() ? std::optional<QByteArrayView>(value) : std::nullopt)
             && ok;
    }
    return ok;
}

QString RecentFileList::menuText(int index) const
{
    if (index < 0 || index >= paths_.size())
        return {};
    // An ampersand of the path is shown, not taken as the item's mnemonic.
    QString shown = QDir::toNativeSeparators(paths_[index]);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace ztx
