#include "sensorlink/sensor_lock.h"

namespace ztx {

namespace {
constexpr std::chrono::milliseconds kPumpSlice{2};
}

bool SensorLock::lock()
{
    if (isHeldByThisThread())
        return false;
    mutex_.lock();
    owner_.store(std::this_thread::get_id());
    return true;
}

bool SensorLock::lockPumping(std::chrono::milliseconds wait, const std::function<void()>& pump,
                             const std::atomic<bool>* stop)
{
    if (isHeldByThisThread())
        return false;
    if (!pump && !stop) {
        if (!mutex_.try_lock_for(wait))
            return false;
        owner_.store(std::this_thread::get_id());
        return true;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (mutex_.try_lock_for(kPumpSlice)) {
            owner_.store(std::this_thread::get_id());
            return true;
        }
        if ((stop && stop->load()) || std::chrono::steady_clock::now() >= deadline)
            return false;
        if (pump)
            pump();
    }
}

void SensorLock::unlock()
{
    owner_.store(std::thread::id());
    mutex_.unlock();
}

SensorLock* SensorLockTable::sensor(int n)
{
    if (n < 1 || n > kSensors)
        return nullptr;
    return &locks_[static_cast<size_t>(n)];
}

} // namespace ztx
