#include "sensorlink/sensor_lock.h"

namespace ztx {

namespace {
constexpr std::chrono::milliseconds kPumpSlice{2};
}

bool SensorLock::tryTakeUntil(std::chrono::steady_clock::time_point until)
{
    std::unique_lock lock(mutex_);
    if (!released_.wait_until(lock, until, [this] { return !held_; }))
        return false;
    held_ = true;
    owner_.store(std::this_thread::get_id());
    return true;
}

bool SensorLock::lock()
{
    if (isHeldByThisThread())
        return false;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return !held_; });
    held_ = true;
    owner_.store(std::this_thread::get_id());
    return true;
}

bool SensorLock::lockPumping(std::chrono::milliseconds wait, const std::function<void()>& pump,
                             const std::atomic<bool>* stop)
{
    if (isHeldByThisThread())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    if (!pump && !stop)
        return tryTakeUntil(deadline);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (tryTakeUntil(std::min(deadline, now + kPumpSlice)))
            return true;
        if ((stop && stop->load()) || std::chrono::steady_clock::now() >= deadline)
            return false;
        if (pump)
            pump();
    }
}

bool SensorLock::tryLock()
{
    std::lock_guard lock(mutex_);
    if (held_)
        return false;
    held_ = true;
    owner_.store(std::this_thread::get_id());
    return true;
}

void SensorLock::unlock()
{
    {
        std::lock_guard lock(mutex_);
        owner_.store(std::thread::id());
        held_ = false;
    }
    released_.notify_one();
}

SensorLock* SensorLockTable::sensor(int n)
{
    if (n < 1 || n > kSensors)
        return nullptr;
    return &locks_[static_cast<size_t>(n)];
}

} // namespace ztx
