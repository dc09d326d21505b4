#include "interfaces/gui/serial_host_port.h"

#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QThread>

namespace ztx {

SerialHostPort::SerialHostPort() : port_(std::make_unique<QSerialPort>()) {}

SerialHostPort::~SerialHostPort() = default;

std::unique_ptr<HostBytePort> SerialHostPort::create() { return std::make_unique<SerialHostPort>(); }

HostBytePort::OpenResult SerialHostPort::open(const QString& device, qint32 baudRate, qint64 queueBytes,
                                              QString* diagnostics)
{
    QStringList notes;
    const auto finish = [&](OpenResult result) {
        if (diagnostics)
            *diagnostics = notes.join(QStringLiteral("; "));
        return result;
    };
    port_->setPortName(device);
    // QSerialPort opens exclusively and locks the device.
    if (!port_->open(QIODevice::ReadWrite)) {
        notes << QStringLiteral("open: %1").arg(port_->errorString());
        return finish(OpenResult::NotOpened);
    }
    port_->setReadBufferSize(queueBytes);
    const auto setting = [&](const char* what, bool ok) {
        if (!ok)
            notes << QStringLiteral("%1 refused: %2").arg(QLatin1String(what), port_->errorString());
        return ok;
    };
    const bool set = setting("purge", port_->clear(QSerialPort::AllDirections))
                     && setting("baud rate", port_->setBaudRate(baudRate))
                     && setting("data bits", port_->setDataBits(QSerialPort::Data8))
                     && setting("parity", port_->setParity(QSerialPort::NoParity))
                     && setting("stop bits", port_->setStopBits(QSerialPort::OneStop))
                     && setting("flow control", port_->setFlowControl(QSerialPort::NoFlowControl));
    if (!set) {
        port_->close();
        return finish(OpenResult::SettingFailed);
    }
    // A pseudo-terminal has no modem lines: refused DTR and RTS are noted only.
    if (!port_->setDataTerminalReady(false))
        notes << QStringLiteral("DTR off refused: %1").arg(port_->errorString());
    port_->clearError();
    if (!port_->setRequestToSend(true))
        notes << QStringLiteral("RTS on refused: %1").arg(port_->errorString());
    port_->clearError();
    return finish(OpenResult::Opened);
}

bool SerialHostPort::isOpen() const { return port_->isOpen(); }

void SerialHostPort::close()
{
    if (!port_->isOpen())
        return;
    port_->clear(QSerialPort::AllDirections);
    port_->close();
}

qint64 SerialHostPort::bytesToWrite() const { return port_->bytesToWrite(); }

qint64 SerialHostPort::write(QByteArrayView bytes) { return port_->write(bytes.data(), bytes.size()); }

HostBytePort::Wait SerialHostPort::waitResult(bool ready)
{
    if (ready)
        return Wait::Ready;
    const QSerialPort::SerialPortError e = port_->error();
    if (e == QSerialPort::NoError || e == QSerialPort::TimeoutError) {
        port_->clearError();
        return Wait::TimedOut;
    }
    return Wait::Failed;
}

HostBytePort::Wait SerialHostPort::waitForBytesWritten(int msecs)
{
    if (port_->bytesToWrite() == 0)
        return Wait::Ready;
    return waitResult(port_->waitForBytesWritten(msecs));
}

HostBytePort::Wait SerialHostPort::waitForReadyRead(int msecs)
{
    if (port_->bytesAvailable() > 0)
        return Wait::Ready;
    return waitResult(port_->waitForReadyRead(msecs));
}

qint64 SerialHostPort::read(char* buffer, qint64 size)
{
    const qint64 n = port_->read(buffer, size);
    if (n < 0 || (n == 0 && port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError))
        return -1;
    return n;
}

int SerialHostPort::error() const { return int(port_->error()); }

void SerialHostPort::clearError() { port_->clearError(); }

void deliverHostNotice(const QString& text, std::function<void()> closed)
{
    QCoreApplication* app = QCoreApplication::instance();
    const auto show = [text, closed] {
        ztx::MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        closed();
    };
    if (!app) {
        closed();
        return;
    }
    if (QThread::currentThread() == app->thread())
        show();
    else
        QMetaObject::invokeMethod(app, show, Qt::QueuedConnection);
}

} // namespace ztx
