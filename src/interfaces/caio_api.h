// The analog I/O board library as the workstation calls it: the eight entry
// points it looks up by name at run time, with the argument types it passes.
// The board maker's library lies outside this system; this header is ours,
// and a library that offers these names with these signatures (the fake of
// tools/fakeaio, or an adapter to a real board driver) can stand in for it.
// Every entry point returns 0 on success.
#pragma once

#include <cstdint>

extern "C" {

// Opens the board of that device name and writes the id every later call passes.
typedef std::int32_t (*AioInitFn)(const char* deviceName, std::int16_t* id);
typedef std::int32_t (*AioExitFn)(std::int16_t id);
typedef std::int32_t (*AioResetDeviceFn)(std::int16_t id);
// Writes the name and the type text of device `index` into two buffers of
// kAioTextSize bytes each.
typedef std::int32_t (*AioQueryDeviceNameFn)(std::int16_t index, char* deviceName, char* deviceType);
typedef std::int32_t (*AioSetAoRangeFn)(std::int16_t id, std::int16_t channel, std::int16_t range);
typedef std::int32_t (*AioSingleAoFn)(std::int16_t id, std::int16_t channel, std::int32_t code);
// Writes the level of input `bit` (0 or 1).
typedef std::int32_t (*AioInputDiBitFn)(std::int16_t id, std::int16_t bit, std::int16_t* level);
typedef std::int32_t (*AioOutputDoBitFn)(std::int16_t id, std::int16_t bit, std::int16_t level);
}

namespace ztx {

// The size of the name and type buffers of AioQueryDeviceName.
inline constexpr int kAioTextSize = 256;
// The library's file name as the settings know it; the loader also finds
// libcaio.so for it.
inline constexpr const char* kAioLibraryName = "caio.dll";

} // namespace ztx
