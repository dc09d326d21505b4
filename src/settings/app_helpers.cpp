#include "settings/app_helpers.h"

#include "recipes/recipe_record.h"
#include "platform/value_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ztx {

COLORREF HalveColorOf(COLORREF c)
{
    const quint32 r = quint32((c & 0xFF) * 2 * 0.25);
    const quint32 g = quint32(((c >> 8) & 0xFF) * 2 * 0.25);
    const quint32 b = quint32(((c >> 16) & 0xFF) * 2 * 0.25);
    return r | (g << 8) | (b << 16);
}

COLORREF DimColor(COLORREF c)
{
    const auto dim = [](quint32 component) { return quint32(int(double(component) * 3 * 0.25)); };
    const quint32 r = dim(c & 0xff);
    const quint32 g = dim((c >> 8) & 0xff);
    const quint32 b = dim((c >> 16) & 0xff);
    return r | (g << 8) | (b << 16);
}

QByteArray FormatBytesAsMB(qint64 bytes)
{
    const bool negative = bytes < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(bytes) : quint64(bytes);
    const quint64 whole = magnitude / 1000000;
    const quint64 thousandths = (magnitude % 1000000) / 1000;
    return (negative ? "-" : "") + QByteArray::number(whole) + '.'
           + QByteArray::number(thousandths).rightJustified(3, '0');
}

qint64 ParseMegabytes(QByteArrayView text)
{
    const double bytes = textToDouble(text) * 1000000.0;
    if (!std::isfinite(bytes) || bytes >= 9.2e18 || bytes <= -9.2e18)
        return 0;
    return qint64(bytes);
}

DiskSpace QueryDiskSpace(const QString& path)
{
    DiskSpace space;
    QStorageInfo storage(path);
    if (!storage.isValid() || !storage.isReady())
        return space;
    space.freeBytes = storage.bytesAvailable();
    space.totalBytes = storage.bytesTotal();
    space.code = space.freeBytes < 0 ? 1 : 0;
    return space;
}

QString diskCheckErrorText(int code, const QString& drive)
{
    if (code == 1)
        return QStringLiteral("The failed in the remainder capacity check of ") + drive + QStringLiteral(":\\.");
    if (code == 2)
        return QStringLiteral("The remainder capacity cannot be checked because OS is before OSR2 of Windows 95.");
    return {};
}

std::vector<WatchedVolume> volumesOf(const QStringList& folders)
{
    std::vector<WatchedVolume> volumes;
    for (const QString& folder : folders) {
        QString existing = QFileInfo(folder).absoluteFilePath();
        while (!QFileInfo::exists(existing)) {
            const QString parent = QFileInfo(existing).absolutePath();
            if (parent == existing)
                break;
            existing = parent;
        }
        QStorageInfo storage(existing);
        if (!storage.isValid() || !storage.isReady())
            continue;
        const QString root = storage.rootPath();
        bool seen = false;
        for (const WatchedVolume& v : volumes)
            seen = seen || v.root == root;
        if (!seen)
            volumes.push_back({root, storage.bytesAvailable(), storage.bytesTotal()});
    }
    return volumes;
}

std::optional<QString> freeSpaceWarning(const std::vector<WatchedVolume>& volumes)
{
    QStringList short_;
    for (const WatchedVolume& v : volumes) {
        // Free below a tenth of the capacity, in integers.
        if (v.totalBytes > 0 && v.freeBytes * 10 < v.totalBytes)
            short_ << v.root;
    }
    if (short_.isEmpty())
        return std::nullopt;
    return QStringLiteral(" Free space of ") + short_.join(QStringLiteral(", "))
           + QStringLiteral(" is fewer than 10% of total capacity.");
}

QString comPortDevice(int port)
{
    const QByteArray override_ = qgetenv(("ZTX_COM" + QByteArray::number(port)).constData());
    if (!override_.isEmpty())
        return QString::fromLocal8Bit(override_);
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
}

bool TestComPort(int port)
{
    return port >= 1 && TestComDevice(comPortDevice(port));
}

bool TestComDevice(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QByteArray device = QFile::encodeName(path);
    const int fd = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Another program holding the port exclusively makes this fail.
    const bool exclusive = ::ioctl(fd, TIOCEXCL) == 0;
    if (exclusive)
        ::ioctl(fd, TIOCNXCL);
    ::close(fd);
    return exclusive;
}

bool IsPlcLotMeasurement(const ProgramSettings& s, std::optional<LotMeasurementState> doc)
{
    if ((s.PlcFlag == 0 && s.CCLinkFlg == 0) || !doc)
        return false;
    return (doc->mode == MeasureScan || doc->mode == MeasureTrend) && doc->lotLinked == 1;
}

bool IsFabiseqLotMeasurement(const ProgramSettings& s, std::optional<LotMeasurementState> doc)
{
    if (s.FabiseqFlag == 0 || !doc)
        return false;
    return doc->mode == MeasureTrend && doc->lotLinked == 1;
}

} // namespace ztx
