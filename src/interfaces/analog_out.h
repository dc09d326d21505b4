// `CAnalogOut`: board 1, up to four analog voltage outputs, each carrying one
// value of one sensor linearly within one decade. The board library is
// loaded at run time; a missing library or entry point, a failed AioInit or
// an unknown board make the outputs do nothing (or write code 0) for the
// rest of the run, never a crash.
#pragma once

#include "interfaces/analog_codes.h"
#include "interfaces/caio_api.h"
#include "platform/library_loader.h"
#include "settings/analog_out_settings.h"

#include <QByteArray>

#include <array>

namespace ztx {

class CAnalogOut
{
public:
    // The entry points board 1 calls.
    struct EntryPoints
    {
        AioInitFn init = nullptr;
        AioExitFn exit = nullptr;
        AioQueryDeviceNameFn queryDeviceName = nullptr;
        AioSetAoRangeFn setAoRange = nullptr;
        AioSingleAoFn singleAo = nullptr;
    };

    // `board` is the application's `AnalogBoardSetting`: its device name is
    // opened and AioInit writes the board id back into it.
    CAnalogOut(AnalogBoardSetting& board, BoardMessageBox box);
    virtual ~CAnalogOut();
    CAnalogOut(const CAnalogOut&) = delete;
    CAnalogOut& operator=(const CAnalogOut&) = delete;

    // Loads the library, opens and identifies the board and sets the ranges
    // of a "DA12-4(PCI)".
    void Init();
    // The same on entry points given directly (the fuzz target).
    void InitWith(const EntryPoints& entryPoints);

    // Channel numbers 1..4; any other number does nothing.
    void OutputVolt(float volts, int channel);
    void OutputPressure(float value, int channel);
    void SetRange(int exponent, int channel);
    int Range(int channel) const;

    // The destructor's AioExit, at most once: the application calls it at
    // its exit after the last outputs, the destructor otherwise.
    void Close();

    // The library and its five entry points are there.
    bool usable() const { return usable_; }
    // AioInit returned 0: the outputs write.
    bool ready() const { return usable_ && !closed_ && initResult == 0; }
    qint32 initResult = -1;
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
    AioBoardType type_ = AioBoardType::Other;
    // By channel number 1..4.
    std::array<qint32, kAnalogOutChannels + 1> range_{0, -6, -6, -6, -6};
};

} // namespace ztx
