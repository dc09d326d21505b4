// The companion shared-memory library of the PLC link, as the link calls it:
// the nine entry points, looked up by name in the library loaded at run time.
// The first argument of every data call is the device code of the data
// area; the link only ever uses 68 ('D').
#pragma once

#include <cstdint>

extern "C" {
using TovashOpenFn = int (*)();
using TovashCloseFn = int (*)();
// Nonzero while the library's server is alive.
using TovashCheckFn = int (*)();
// (0, 0): 0 while no result is there yet, else 1, 2 or 3.
using TovashGetModeFn = int (*)(int, int);
// (0, 0, 0)
using TovashPutModeFn = int (*)(int, int, int);
// (device, word address): the word in the low 16 bits.
using TovashGetDataFn = int (*)(int, int);
// (device, word address, value)
using TovashPutDataFn = int (*)(int, int, int);
using TovashPutCommandFn = int (*)(int, int, int);
// (device, first word address, word count, that many 32-bit ints holding one
// word each in their low half, 0, 0, 0)
using TovashPutRecipeFn = int (*)(int, int, int, const std::int32_t*, int, int, int);
}

namespace ztx {

inline constexpr int kPlcDevice = 68;
inline constexpr int kPlcWords = 65536;

} // namespace ztx
