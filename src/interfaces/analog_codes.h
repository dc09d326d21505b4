// The arithmetic of the analog output boards, apart from the library: which
// code format a device type text selects, volts to output codes, the two
// value-to-volts conversions, the status voltages and the polarity rule of
// the digital lines. Both drivers use these; the tests and the fuzz target
// call them directly.
#pragma once

#include "interfaces/caio_api.h"
#include "settings/analog_out_settings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace ztx {

class LibraryLoader;

// The code formats. The type text is matched by substring.
enum class AioBoardType
{
    DA12_4,
    DA16_8,
    Other
};
inline constexpr const char* kDa12TypeText = "DA12-4(PCI)";
inline constexpr const char* kDa16TypeText = "DA16-8(LPCI)L";

AioBoardType boardTypeOf(const QByteArray& typeText);

// A text the library wrote into a buffer of kAioTextSize bytes, read up to
// its terminator; a buffer without one ends at its last byte, so the library
// can never make us read past it.
QByteArray libraryText(char (&buffer)[kAioTextSize]);

// The output code of `volts` in single precision, truncated toward zero:
// DA12-4 volts x 4095 / 10, DA16-8 volts x 32767 / 10 + 32768 (0 V is
// 32768), any other type 0. Callers pass 0..10 V.
qint32 boardOutputCode(AioBoardType type, float volts);

// Board 1: 10^range gives 1 V and the decade up to 10^(range + 1) maps
// linearly onto 0..10 V; 1e-14 and less give 0 V, 10^(range + 1) and more 10 V.
float decadeVolts(float value, int range);
// Version 2: 1 V per decade, 1e-14 and less give 1 V, 1e-5 and more 10 V.
float logDecadeVolts(float value);
// The status output: levels 1..4 give 1..4 V, every other level 0 V.
float statusVolts(int level);

// The polarity rule of a digital line: polarity 1 (High) passes the value,
// polarity 0 (Low) swaps 0 and 1; other values pass unchanged either way.
int applyPolarity(int polarity, int value);

// Messages of the drivers.
inline constexpr const char* kAioMissingText = "caio.dll call was not. Analog board cannot be used.";
inline constexpr const char* kAioMissingCaption = "Error";
inline constexpr const char* kBoardTypeText = "This analog output board cannot be used.";
inline constexpr const char* kBoardTypeCaption = "Board Type Error";

// How a driver shows a box: text, caption and the box kind (MessageKind).
using BoardMessageBox = std::function<int(const QString& text, const QString& caption, int kind)>;

// AioInit with the setting's device name (at most 29 characters); the id it
// writes goes back into the setting. The library's result.
std::int32_t openBoard(AioInitFn init, AnalogBoardSetting& board);
// AioQueryDeviceName of device 0 into the name and the type text.
void queryDevice(AioQueryDeviceNameFn query, QByteArray& name, QByteArray& type);

// Loads the board library: from the program folder first, then by name
// through the dynamic loader.
bool loadBoardLibrary(LibraryLoader& loader);

} // namespace ztx
