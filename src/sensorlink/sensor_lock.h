// The per-sensor locks of the sensor link. One SensorLock is held for one
// whole exchange with its sensor, by the workers and by the synchronous
// commands of the GUI thread alike, so two exchanges never interleave on a
// sensor's channel.
#pragma once

#include <QtGlobal>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace ztx {

class SensorLock
{
public:
    SensorLock() = default;
    SensorLock(const SensorLock&) = delete;
    SensorLock& operator=(const SensorLock&) = delete;

    // Blocks until the lock is free. Refuses (false) when the calling thread
    // holds it already: a synchronous command whose pumped events start
    // another exchange for the same sensor must not cut into the first one.
    bool lock();
    // Waits at most `wait`, calling `pump` (when set) between short slices so
    // the GUI thread keeps serving its events while a worker finishes.
    // `stop`, when set and true, ends the wait early.
    bool lockPumping(std::chrono::milliseconds wait, const std::function<void()>& pump,
                     const std::atomic<bool>* stop = nullptr);
    // Takes the lock when it is free, without waiting (the I/O thread's
    // exchanges, which try again later instead of blocking).
    bool tryLock();
    void unlock();

    // An exchange holds the lock (any thread).
    bool isHeld() const { return owner_.load() != std::thread::id(); }
    bool isHeldByThisThread() const { return owner_.load() == std::this_thread::get_id(); }

private:
    bool tryTakeUntil(std::chrono::steady_clock::time_point until);

    std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    std::atomic<std::thread::id> owner_{};
};

// Holds a SensorLock for a scope; owns() tells whether it was taken.
class SensorLockHolder
{
public:
    SensorLockHolder() = default;
    explicit SensorLockHolder(SensorLock& lock) : lock_(lock.lock() ? &lock : nullptr) {}
    SensorLockHolder(SensorLock& lock, std::chrono::milliseconds wait, const std::function<void()>& pump,
                     const std::atomic<bool>* stop = nullptr)
        : lock_(lock.lockPumping(wait, pump, stop) ? &lock : nullptr)
    {}
    ~SensorLockHolder()
    {
        if (lock_)
            lock_->unlock();
    }
    SensorLockHolder(const SensorLockHolder&) = delete;
    SensorLockHolder& operator=(const SensorLockHolder&) = delete;

    bool owns() const { return lock_ != nullptr; }

private:
    SensorLock* lock_ = nullptr;
};

// The 32 sensor locks (indexed by sensor number 1 to 32) and the lock of the
// request queue.
class SensorLockTable
{
public:
    static constexpr int kSensors = 32;

    // nullptr for a number outside 1 to 32.
    SensorLock* sensor(int n);
    std::mutex& requestQueue() { return requestQueue_; }

private:
    std::array<SensorLock, kSensors + 1> locks_;
    std::mutex requestQueue_;
};

} // namespace ztx
