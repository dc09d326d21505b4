// The settings of the two analog output options that the application holds
// for the whole run: the board both drivers open, the board-1 output of each
// sensor, the four version-2 outputs of sensor 1 and the polarities of the
// version-2 digital lines. Their files are AnalogOut.INI and AnalogOut2.INI
// (interfaces/analog_out_files.h).
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace ztx {

// `AnalogBoardSetting`: shared by both drivers.
struct AnalogBoardSetting
{
    static constexpr int kDeviceNameSize = 30; // at most 29 characters
    QByteArray DeviceName = "AIO000";
    // The stored [BoardStatus] BoardId, and the id AioInit writes back.
    qint16 BoardId = 0;
};

// `AnalogOutSensorSetting`: the board-1 output of one sensor.
struct AnalogOutSensorSetting
{
    qint32 OutFlag = 0;    // 1 output on
    qint32 OutCHNo = 1;    // output channel 1..4
    qint32 OutMassNo = 18; // mass number whose trend channel is output
    qint32 OutRange = -6;  // decade exponent a: 10^a gives 1 V

    bool operator==(const AnalogOutSensorSetting&) const = default;
};

// `AnalogOut2ChannelSetting`: one version-2 output of sensor 1.
struct AnalogOut2ChannelSetting
{
    qint32 OutFlag = 0;
    qint32 OutMassNo = 18;

    bool operator==(const AnalogOut2ChannelSetting&) const = default;
};

// `DigitalSignalPolarity`: 1 High (the level is the logical state), 0 Low
// (0 and 1 swap); each the file value's low 16 bits, read as unsigned.
struct DigitalSignalPolarity
{
    qint32 SignalFilRf = 0;  // input 0, "FIL/RF ON"
    qint32 SignalMes = 0;    // input 1, "Measure Start/Stop"
    qint32 SignalStatic = 0; // output 0, "During the measurement"
    qint32 SignalError = 0;  // output 1, "Error"

    bool operator==(const DigitalSignalPolarity&) const = default;
};

inline constexpr int kAnalogOutChannels = 4;  // board-1 outputs 1..4
inline constexpr int kAnalogOut2Channels = 4; // version-2 outputs CH1..CH4 = library channels 0..3
inline constexpr int kAnalogOut2StatusChannel = 4;

struct AnalogOutSettings
{
    AnalogBoardSetting board;
    // By sensor number 1..32; entry 0 is never used.
    std::array<AnalogOutSensorSetting, 33> sensors{};
    // CH1..CH4 at 0..3, the library channel of each.
    std::array<AnalogOut2ChannelSetting, kAnalogOut2Channels> channels{};
    DigitalSignalPolarity polarity;
};

} // namespace ztx
