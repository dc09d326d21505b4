#include "interfaces/remote_sensor_table.h"

namespace ztx {

namespace {

bool validRow(int n) { return n >= 1 && n <= kRemoteSensors; }

template <typename To, typename From>
void copyChannels(std::array<To, kRemoteChannels>& to, std::span<const From> from)
{
    for (size_t k = 0; k < to.size(); ++k)
        to[k] = k < from.size() ? To(from[k]) : To(0);
}

} // namespace

void RemoteSensorTable::SetSensorState(int n, int state)
{
    if (!validRow(n))
        return;
    std::lock_guard lock(mutex_);
    rows_[size_t(n)].state = state;
}

int RemoteSensorTable::GetSensorState(int n) const
{
    if (!validRow(n))
        return 0;
    std::lock_guard lock(mutex_);
    return rows_[size_t(n)].state;
}

void RemoteSensorTable::SetSensorUnit(int n, int code)
{
    if (!validRow(n))
        return;
    std::lock_guard lock(mutex_);
    rows_[size_t(n)].unitCode = code;
}

void RemoteSensorTable::SetSensorMasses(int n, std::span<const int> masses)
{
    if (!validRow(n))
        return;
    std::lock_guard lock(mutex_);
    copyChannels(rows_[size_t(n)].mass, masses);
}

void RemoteSensorTable::SetSensorValues(int n, std::span<const float> values)
{
    if (!validRow(n))
        return;
    std::lock_guard lock(mutex_);
    copyChannels(rows_[size_t(n)].value, values);
}

void RemoteSensorTable::SetSensorFlags(int n, std::span<const int> flags)
{
    if (!validRow(n))
        return;
    std::lock_guard lock(mutex_);
    copyChannels(rows_[size_t(n)].flags, flags);
}

void RemoteSensorTable::resetRow(int n)
{
    RemoteSensorRecord& row = rows_[size_t(n)];
    {
        std::lock_guard lock(mutex_);
        row.state = 0;
    }
    {
        std::lock_guard lock(mutex_);
        row.mass.fill(0);
    }
    {
        std::lock_guard lock(mutex_);
        row.flags.fill(0);
    }
    {
        std::lock_guard lock(mutex_);
        row.value.fill(0.0f);
    }
}

void RemoteSensorTable::ResetSensor(int n)
{
    if (validRow(n)) {
        resetRow(n);
        return;
    }
    for (int k = 1; k <= kRemoteSensors; ++k)
        resetRow(k);
}

RemoteSensorRecord RemoteSensorTable::row(int n) const
{
    if (!validRow(n))
        return {};
    std::lock_guard lock(mutex_);
    return rows_[size_t(n)];
}

} // namespace ztx
