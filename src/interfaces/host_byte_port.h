// The byte port under the host link: a serial device opened 8N1 with no
// flow control, DTR off and RTS on, read and written by the receive thread
// alone (the implementation is created, used and destroyed on that thread).
// The desktop one is a QSerialPort (interfaces/gui/serial_host_port.h); the
// tests also use scripted ones.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace ztx {

class HostBytePort
{
public:
    enum class OpenResult {
        Opened,
        NotOpened,       // no such device, or it is locked by another
        SettingFailed,   // opened, but a port setting was refused
    };
    enum class Wait { Ready, TimedOut, Failed };

    virtual ~HostBytePort() = default;

    // Opens the device for reading and writing, exclusively, then sets the
    // queue sizes, purges both directions and sets the line. DTR and RTS
    // requests the device refuses (a pseudo-terminal) do not fail the open.
    // What went wrong, or was only noted, is put in `diagnostics`.
    virtual OpenResult open(const QString& device, qint32 baudRate, qint64 queueBytes, QString* diagnostics) = 0;
    virtual bool isOpen() const = 0;
    // Purges both directions and closes.
    virtual void close() = 0;

    // Bytes accepted but not yet written to the device.
    virtual qint64 bytesToWrite() const = 0;
    // -1 on a failure.
    virtual qint64 write(QByteArrayView bytes) = 0;
    virtual Wait waitForBytesWritten(int msecs) = 0;
    // Ready at once when bytes are already there.
    virtual Wait waitForReadyRead(int msecs) = 0;
    // What has arrived, up to size bytes; -1 on a failure.
    virtual qint64 read(char* buffer, qint64 size) = 0;

    // The port's error number (0 none) and its clearing.
    virtual int error() const = 0;
    virtual void clearError() = 0;
};

} // namespace ztx
