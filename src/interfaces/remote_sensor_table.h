// The host link's table: what the host may read of sensors 1 to 32. The GUI
// thread fills it through the setters; the receive thread copies a row to
// build a reply. One lock guards the whole table, and every setter holds it
// for its whole work, so a reply never sees half an array.
#pragma once

#include <QtGlobal>

#include <array>
#include <mutex>
#include <span>

namespace ztx {

inline constexpr int kRemoteSensors = 32;
inline constexpr int kRemoteChannels = 20;

// `RemoteLinkState`: 1 measuring, 2 error, any other value not measuring.
enum RemoteLinkState : qint32 { RemoteIdle = 0, RemoteMeasuring = 1, RemoteError = 2 };

// Alarm bits of a channel.
enum RemoteAlarmBit : quint8 {
    RemoteErrorLower = 1,
    RemoteWarningLower = 2,
    RemoteWarningUpper = 4,
    RemoteErrorUpper = 8,
};

struct RemoteSensorRecord
{
    qint32 state = 0;
    // 0 ion current (A), 1 Pa (P), 2 Torr (T), 3 mbar (B), anything else ppm (M).
    qint32 unitCode = 0;
    // 0 or less: the channel is not measured.
    std::array<qint32, kRemoteChannels> mass{};
    std::array<float, kRemoteChannels> value{};
    std::array<quint8, kRemoteChannels> flags{};
};

class RemoteSensorTable
{
public:
    // Sensor numbers outside 1..32 are ignored (and read as an empty row).
    void SetSensorState(int n, int state);
    int GetSensorState(int n) const;
    void SetSensorUnit(int n, int code);
    // The first 20 entries; missing ones become 0.
    void SetSensorMasses(int n, std::span<const int> masses);
    void SetSensorValues(int n, std::span<const float> values);
    void SetSensorFlags(int n, std::span<const int> flags);
    // n in 1..32: that row's state, masses, flags and values to 0, each step
    // under the lock by itself; any other n: all 32 rows. The unit stays.
    void ResetSensor(int n);

    // A copy of row n taken under the lock.
    RemoteSensorRecord row(int n) const;

private:
    void resetRow(int n);

    mutable std::mutex mutex_;
    std::array<RemoteSensorRecord, kRemoteSensors + 1> rows_{};
};

} // namespace ztx
