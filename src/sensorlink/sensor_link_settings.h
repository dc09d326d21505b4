// What the sensor link takes from the program's settings, in a plain record
// so the link needs no application object and tests can set short waits and
// ports of their own.
#pragma once

#include <QString>
#include <QtGlobal>

namespace ztx {

struct ProgramSettings;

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

// The link's part of the program settings ([TIMEOUT], [IPADDRESS] port
// bases, [QMASSLOG], [EDPMS] "EdpmsFlag"); the log folder is the program
// folder's "QMASSLOG".
SensorLinkSettings linkSettingsFrom(const ProgramSettings& settings);

} // namespace ztx
