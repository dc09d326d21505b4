#include "sensorlink/sensor_link.h"

#include "platform/program_folder.h"
#include "sensorlink/sensor_async.h"
#include "sensorlink/sensor_workers.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

namespace ztx {

QString SensorLinkState::serialNumber() const
{
    std::lock_guard lock(mutex_);
    return serialNumber_;
}

void SensorLinkState::setSerialNumber(const QString& text)
{
    std::lock_guard lock(mutex_);
    serialNumber_ = text;
}

namespace {
UdpNetwork::Config networkConfig(const SensorLinkSettings& settings)
{
    UdpNetwork::Config config;
    config.localPortBase = settings.localPortBase;
    config.remotePortBase = settings.remotePortBase;
    config.exchangeSlots = settings.effectiveExchangeSlots();
    return config;
}

QString commLogFolder(const SensorLinkSettings& settings)
{
    if (!settings.logFolder.isEmpty())
        return settings.logFolder;
    return QDir(programFolder()).filePath(QStringLiteral("QMASSLOG"));
}
} // namespace

SensorLink::SensorLink(const SensorLinkSettings& settings)
    : settings_(settings),
      network_(std::make_unique<UdpNetwork>(networkConfig(settings))),
      commLog_(std::make_unique<SensorCommLog>(commLogFolder(settings), settings.qLogFlag, settings.qLogDirSize)),
      async_(std::make_unique<AsyncExchanges>(*this)),
      workers_(std::make_unique<SensorWorkers>(*this))
{}

SensorLink::~SensorLink()
{
    shutdown();
}

void SensorLink::shutdown()
{
    stopping_.store(true);
    if (async_)
        async_->abortAll();
    if (workers_)
        workers_->shutdown();
    // Every asynchronous exchange has ended: nothing on the I/O thread refers
    // to the exchanges any more when it goes.
    if (network_) {
        network_->stopIo();
        network_->closeAll();
    }
}

bool SensorLink::openChannel(int n, quint32 activeAddress, QString* error)
{
    if (stopping_.load())
        return false;
    return network_->open(n, activeAddress, error);
}

void SensorLink::closeChannel(int n)
{
    network_->close(n);
}

bool SensorLink::isChannelOpen(int n) const
{
    return network_->channel(n) != nullptr;
}

void SensorLink::setActiveAddress(int n, quint32 activeAddress)
{
    network_->setRemoteAddress(n, activeAddress);
}

SensorLinkState* SensorLink::state(int n)
{
    if (n < 1 || n > kSensorCount)
        return nullptr;
    return &states_[static_cast<size_t>(n)];
}

void SensorLink::setHooks(SensorLinkHooks hooks)
{
    hooks_ = std::move(hooks);
}

bool SensorLink::isBusy(int n)
{
    SensorLock* lock = locks_.sensor(n);
    return lock && lock->isHeld();
}

void SensorLink::pump() const
{
    if (hooks_.pump) {
        hooks_.pump();
    } else {
        QCoreApplication* app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The requests the pumped events made (other sensors' polls) go now, not
    // when this exchange is over.
    async_->flush();
}

} // namespace ztx
