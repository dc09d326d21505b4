// The EDPMS client's own keys of section [EDPMS] of the program settings
// file: read once when the client starts, the batch sizes and the log switch
// and limit written back when it ends. "EdpmsFlag" belongs to the start-up
// and is never written here.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>

namespace ztx {

class PrivateProfileFile;

inline constexpr int kEdpmsUnits = 8;       // sensors 1..8 are the host's units
inline constexpr int kEdpmsSensors = 32;

struct EdpmsSettings
{
    QByteArray SvrIpAddress = "127.0.0.1";  // never a foreign host unless configured
    quint16 SvrPortNo = 60001;
    int ConnectInterval = 10000;            // ms, 10000..60000
    int ResultRetryCntLmt = 3;              // 0..4
    int ResultTimeout = 3000;               // ms, 1000..10000
    std::array<int, kEdpmsUnits + 1> SampleCnt{0, 10, 10, 10, 10, 10, 10, 10, 10};  // 1..8
    int ELogFlag = 1;
    quint64 ELogDirSize = 4000000;
    // The file asked for a log folder limit below 1000 bytes (now 1000).
    bool dirSizeRaised = false;
};

// `SampleCnt` held to 1..99, as the setting dialog and the reading of the
// file keep it: a two-digit field of the header and below the ring's size.
int heldSampleCount(qint64 value);
// The dialog's text read as a decimal number ("abc" is 0), then held.
int heldSampleCount(const QString& text);

EdpmsSettings readEdpmsSettings(const PrivateProfileFile& ini);

// Puts "SampleCnt1".."SampleCnt8", "ELogFlag" and "ELogDirSize" into the
// file's section, leaving every other line as it is.
void putEdpmsSettingsAtExit(const EdpmsSettings& settings, PrivateProfileFile& ini);
// The same into the file on disk, durably; false with the reason in `error`.
bool writeEdpmsSettingsAtExit(const EdpmsSettings& settings, const QString& path, QString* error);

inline constexpr const char* kEdpmsDirSizeText =
    "The maximum size of the folder for the communication log between PC <-> EDPMS is less than 1KByte. The "
    "size is changed to 1KByte.";
inline constexpr const char* kEdpmsDirSizeCaption = "Size error";

} // namespace ztx
