// What the sensor link takes from the program's settings. The application
// fills it from its settings file ([TIMEOUT], [IPADDRESS], [QMASSLOG]) and
// its address tables, so the link itself needs no application object.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ztx {

constexpr int kSensorCount = 32;

struct SensorLinkSettings
{
    // [TIMEOUT] "ReplyTimeOut": how long one try waits for its reply, and so
    // the least time between two tries (ms).
    int replyTimeoutMs = 50;
    // [TIMEOUT] "RetryCount": tries of one exchange, synchronous or worker.
    int retryCount = 100;
    // Exchanges in progress at once over all sensors (the processor count,
    // 1 to 32), and the longest wait for a free slot (ms).
    int exchangeSlots = 0; // 0: the processor count
    int slotWaitMs = 10000;
    // [IPADDRESS] "LocalPortBase" / "RemotePortBase": sensor n listens on
    // remote base + n and replies to local base + n.
    int localPortBase = 50000;
    int remotePortBase = 60000;
    // [QMASSLOG] "QLogFlag" and "QLogDirSize" (bytes).
    bool qLogFlag = true;
    qint64 qLogDirSize = 4000000;
    // Folder of the communication logs; empty: "QMASSLOG" in the program folder.
    QString logFolder;
    // [EDPMS] "EdpmsFlag": the data worker keeps the millisecond of its send.
    bool edpmsFlag = false;

    // The slot count actually used (1 to 32).
    int effectiveExchangeSlots() const;
};

// Reads the link's keys from the program settings file. Out-of-range values
// fall back to their defaults; a folder limit below 1000 bytes becomes 1000
// and sets *dirSizeRaised so the caller can tell the operator.
SensorLinkSettings readSensorLinkSettings(const QString& settingsFile, bool* dirSizeRaised = nullptr);

// Writes [QMASSLOG] back at exit (the dialogs may have changed it). False
// when the file could not be written.
bool writeCommLogSettings(const SensorLinkSettings& settings, const QString& settingsFile);

} // namespace ztx
