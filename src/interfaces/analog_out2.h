// `CAnalogOut2`: the version-2 board of sensor 1, a "DA16-8(LPCI)L" with four
// outputs carrying ion currents on a log scale of 1 V per decade (library
// channels 0..3), a status output (channel 4), two digital inputs (the
// filament/RF request and the measurement start/stop request) and two
// digital outputs (measuring and error), each line with its own polarity.
// Every operation does nothing unless AioInit and AioResetDevice both
// succeeded.
#pragma once

#include "interfaces/analog_codes.h"
#include "interfaces/caio_api.h"
#include "platform/library_loader.h"
#include "settings/analog_out_settings.h"

#include <QByteArray>

namespace ztx {

class CAnalogOut2
{
public:
    struct EntryPoints
    {
        AioInitFn init = nullptr;
        AioExitFn exit = nullptr;
        AioResetDeviceFn resetDevice = nullptr;
        AioQueryDeviceNameFn queryDeviceName = nullptr;
        AioSingleAoFn singleAo = nullptr;
        AioInputDiBitFn inputDiBit = nullptr;
        AioOutputDoBitFn outputDoBit = nullptr;
    };

    CAnalogOut2(AnalogBoardSetting& board, BoardMessageBox box);
    virtual ~CAnalogOut2();
    CAnalogOut2(const CAnalogOut2&) = delete;
    CAnalogOut2& operator=(const CAnalogOut2&) = delete;

    // Loads the library, opens, resets and identifies the board, sets enabled.
    void Init();
    void InitWith(const EntryPoints& entryPoints);

    // Library channels 0..4 (4 the status output); others do nothing.
    void OutputVolt(float volts, int channel);
    // Library channels 0..3.
    void OutputLogPressure(float value, int channel);
    // Acts only for channel 4.
    void OutputStatus(int level, int channel);
    // The logical state of input `bit` under `polarity`; 0 while not enabled.
    qint16 InputDiBit(int polarity, qint16 bit);
    // Drives output `bit` to the level of `state` under `polarity`; the
    // library's result (-1 while not enabled).
    qint32 OutputDoBit(int polarity, qint16 bit, qint16 state);

    // AioExit once, when enabled; then nothing drives any more.
    void Close();

    bool usable() const { return usable_; }
    qint32 enabled = 0;
    // The logical states last driven on outputs 0 and 1; the caller sets
    // each just before it drives the output.
    qint16 DoMeasuringState = 0;
    qint16 DoErrorState = 0;
    QByteArray deviceName;
    QByteArray deviceType;

private:
    AnalogBoardSetting& board_;
    BoardMessageBox box_;
    LibraryLoader library_;
    EntryPoints aio_;
    bool usable_ = false;
    bool closed_ = false;
    // The id this driver's AioInit wrote: every later call passes it, even
    // when the other driver's file reading changes the setting's copy.
    std::int16_t id_ = 0;
};

} // namespace ztx
