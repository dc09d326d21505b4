// A byte port in memory for the host link's tests: the test feeds bytes the
// host sent and takes what the link wrote; switches make it refuse the open,
// a setting, a write or a read, or keep its output queue from draining.
#pragma once

#include "interfaces/host_byte_port.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

struct ScriptedPortState
{
    std::mutex mutex;
    std::condition_variable changed;
    ztx::HostBytePort::OpenResult openResult = ztx::HostBytePort::OpenResult::Opened;
    QString openedDevice;
    qint32 baudRate = 0;
    bool open = false;
    bool destroyed = false;
    QByteArray incoming;
    QByteArray written;
    qint64 stuckQueue = 0;    // bytes that never leave the output queue
    bool writeFails = false;
    bool readFails = false;   // the device went away
    int failedWaits = 0;

    // Sets one of the switches above while the link's worker may read it.
    void set(bool ScriptedPortState::*flag, bool on)
    {
        std::lock_guard lock(mutex);
        this->*flag = on;
    }
    int failedWaitCount()
    {
        std::lock_guard lock(mutex);
        return failedWaits;
    }
    void feed(const QByteArray& bytes)
    {
        std::lock_guard lock(mutex);
        incoming += bytes;
        changed.notify_all();
    }
    // Waits until the link has written at least `count` bytes.
    //
    // Both hand out copies of their own: a shared buffer would be released
    // on the test's thread while the link's worker appends to it in place,
    // outside the lock (the sanitizer's report on QByteArray::insert under
    // the link's write).
    QByteArray waitWritten(qsizetype count, int ms = 3000)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return written.size() >= count; });
        return QByteArray(written.constData(), written.size());
    }
    QByteArray takeWritten()
    {
        std::lock_guard lock(mutex);
        QByteArray out(written.constData(), written.size());
        written = QByteArray();
        return out;
    }
};

class ScriptedPort : public ztx::HostBytePort
{
public:
    explicit ScriptedPort(std::shared_ptr<ScriptedPortState> s) : s_(std::move(s)) {}
    ~ScriptedPort() override
    {
        std::lock_guard lock(s_->mutex);
        s_->destroyed = true;
        s_->open = false;
    }

    OpenResult open(const QString& device, qint32 baud, qint64, QString* diagnostics) override
    {
        std::lock_guard lock(s_->mutex);
        s_->openedDevice = device;
        s_->baudRate = baud;
        s_->open = s_->openResult == OpenResult::Opened;
        if (diagnostics && s_->openResult == OpenResult::SettingFailed)
            *diagnostics = QStringLiteral("baud rate refused");
        return s_->openResult;
    }
    bool isOpen() const override
    {
        std::lock_guard lock(s_->mutex);
        return s_->open;
    }
    void close() override
    {
        std::lock_guard lock(s_->mutex);
        s_->open = false;
    }
    qint64 bytesToWrite() const override
    {
        std::lock_guard lock(s_->mutex);
        return s_->stuckQueue;
    }
    qint64 write(QByteArrayView bytes) override
    {
        std::lock_guard lock(s_->mutex);
        if (s_->writeFails) {
            error_ = 7;
            return -1;
        }
        s_->written.append(bytes.data(), bytes.size());
        s_->changed.notify_all();
        return bytes.size();
    }
    Wait waitForBytesWritten(int msecs) override
    {
        std::unique_lock lock(s_->mutex);
        if (s_->stuckQueue == 0)
            return Wait::Ready;
        s_->changed.wait_for(lock, std::chrono::milliseconds(msecs));
        return Wait::TimedOut;
    }
    Wait waitForReadyRead(int msecs) override
    {
        std::unique_lock lock(s_->mutex);
        if (s_->readFails) {
            ++s_->failedWaits;
            error_ = 8;
            return Wait::Failed;
        }
        if (s_->changed.wait_for(lock, std::chrono::milliseconds(msecs), [&] { return !s_->incoming.isEmpty(); }))
            return Wait::Ready;
        return Wait::TimedOut;
    }
    qint64 read(char* buffer, qint64 size) override
    {
        std::lock_guard lock(s_->mutex);
        const qint64 n = std::min<qint64>(size, s_->incoming.size());
        std::memcpy(buffer, s_->incoming.constData(), size_t(n));
        s_->incoming.remove(0, n);
        return n;
    }
    int error() const override { return error_; }
    void clearError() override { error_ = 0; }

private:
    std::shared_ptr<ScriptedPortState> s_;
    int error_ = 0;
};
