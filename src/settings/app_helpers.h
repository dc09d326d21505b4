// Small services of the application that many windows use.
#pragma once

#include "settings/profile_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace ztx {

// Each of red, green and blue times 3/4, truncated (255 -> 191, 1 -> 0).
COLORREF DimColor(COLORREF color);
// Each of red, green and blue halved, rounded down (255 -> 127, 1 -> 0): the
// outline of the wide bars on the window and on paper.
COLORREF HalveColorOf(COLORREF color);

// Bytes in MB of 1,000,000 with three decimals, cut off: 4000000 -> "4.000".
QByteArray FormatBytesAsMB(qint64 bytes);
// A decimal MB text times 1,000,000, truncated.
qint64 ParseMegabytes(QByteArrayView text);

// `QueryDiskSpace`: free bytes of the file system holding `path`, with the
// result code 0 success, 1 the query failed (2, an operating system too old
// to ask, never happens here).
struct DiskSpace
{
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    int code = 1;
};
DiskSpace QueryDiskSpace(const QString& path);

// The texts of `ShowDiskCheckError`: code 1 names the drive, code 2 says the
// system cannot be asked; other codes give an empty text.
QString diskCheckErrorText(int code, const QString& drive);
inline constexpr const char* kDiskCheckErrorCaption = "The remainder capacity check error";

// One file system watched by `CheckDriveFreeSpace`.
struct WatchedVolume
{
    QString root; // shown in the message
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
};

// The file systems that hold the given folders (a folder that does not exist
// yet counts by its nearest existing parent), each once.
std::vector<WatchedVolume> volumesOf(const QStringList& folders);

// " Free space of <roots> is fewer than 10% of total capacity." for the
// volumes short of space, or nothing when none is.
std::optional<QString> freeSpaceWarning(const std::vector<WatchedVolume>& volumes);

// `TestComPort`: opens the serial device of COM port `port` for reading and
// writing, exclusively, and closes it again. The device of port n is
// $ZTX_COM<n> when set, else /dev/ttyS<n-1>.
QString comPortDevice(int port);
bool TestComPort(int port);
// The same test on a device path: the host link's own mapping of its port
// (interfaces/host_port_names.h) names the device the link will open.
bool TestComDevice(const QString& device);

// `IsPlcLotMeasurement` and `IsFabiseqLotMeasurement` of a sensor, given
// what its document holds (nothing when the sensor has no document).
struct LotMeasurementState
{
    qint32 mode = 0;      // MeasureMode of the document
    qint32 lotLinked = 0; // the document's lot-linked flag
};
bool IsPlcLotMeasurement(const ProgramSettings& settings, std::optional<LotMeasurementState> document);
bool IsFabiseqLotMeasurement(const ProgramSettings& settings, std::optional<LotMeasurementState> document);

} // namespace ztx
