// `CPlcLog`: the PLC log, the PLC requests acted on and the PLC words written
// for them, in dated numbered files P_yyMMdd_NN.TXT of the folder PLCLOG
// beside the program, kept under the folder limit of [PLC] "PLogDirSize".
//
// The log is switched on by [PLC] "PlcFlag" as the settings file holds it,
// with 1 when the key is missing, so it may run while the link is off.
#pragma once

#include "platform/rolling_log.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <memory>

class CPlcLog
{
public:
    static constexpr const char* kSizeErrorText =
        "The maximum size of the folder for the PLC log is less than 1KByte. The size is changed to 1KByte.";
    static constexpr const char* kSizeErrorCaption = "Size error";

    // Reads the settings of the program settings file; `folder` is where
    // the files go (PLCLOG beside the program).
    explicit CPlcLog(const QString& settingsFile, const QString& folder);
    // The program's own: PendrixZTX.INI and PLCLOG in the program folder.
    CPlcLog();
    virtual ~CPlcLog();

    bool enabled() const { return enabled_; }
    quint64 folderLimit() const { return limit_; }
    // The size in the settings was below 1000: the start-up shows the
    // "Size error" box once.
    bool sizeErrorOwed() const { return sizeErrorOwed_; }

    // "hh:mm:ss Sensor<n> <text>" and CR LF.
    void Write(int n, const QByteArray& text);
    // "hh:mm:ss Sensor<n> adr <address> 0x<value>" (lower-case hex).
    void WriteAddress(int n, int address, int value);

    // Why the last line could not be written; empty after a good one.
    QString lastError() const { return lastError_; }
    QString currentPath();

private:
    void writeLine(int n, const QByteArray& body);

    bool enabled_ = false;
    quint64 limit_ = 12000000;
    bool sizeErrorOwed_ = false;
    std::unique_ptr<ztx::RollingLog> log_;
    QString lastError_;
    QSet<QString> reported_;
};
