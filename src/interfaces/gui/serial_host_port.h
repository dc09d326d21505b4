// The host link's port on the desktop: a QSerialPort, created, used and
// destroyed on the link's receive thread. It runs without an event loop,
// through the port's own bounded waits.
#pragma once

#include "interfaces/host_byte_port.h"

#include <QSerialPort>

#include <memory>

namespace ztx {

class SerialHostPort : public HostBytePort
{
public:
    SerialHostPort();
    ~SerialHostPort() override;

    OpenResult open(const QString& device, qint32 baudRate, qint64 queueBytes, QString* diagnostics) override;
    bool isOpen() const override;
    void close() override;
    qint64 bytesToWrite() const override;
    qint64 write(QByteArrayView bytes) override;
    Wait waitForBytesWritten(int msecs) override;
    Wait waitForReadyRead(int msecs) override;
    qint64 read(char* buffer, qint64 size) override;
    int error() const override;
    void clearError() override;

    // The factory CRemoteCom takes.
    static std::unique_ptr<HostBytePort> create();

private:
    Wait waitResult(bool ready);

    std::unique_ptr<QSerialPort> port_;
};

// The host link's messages on the desktop: shown through the message service
// on the GUI thread; posted there from any other thread, without waiting.
void deliverHostNotice(const QString& text, std::function<void()> closed);

} // namespace ztx
