// The fake companion library's own entry points, for tests and ztx-plcsim:
// the word area of device 68, the call log and the faults a test can ask for.
#pragma once

extern "C" {
// Everything back to the start: words 0, log empty, no script, no faults.
using FakePlcResetFn = void (*)();
using FakePlcPeekFn = int (*)(int address);
using FakePlcPokeFn = void (*)(int address, int value);
// The next results of TovashGetMode, in order; 1 once they are used up.
using FakePlcScriptGetModeFn = void (*)(const int* results, int count);
// Log lines "TovashPutData 68 100 5": how many, and line i into buf.
using FakePlcLogCountFn = int (*)();
using FakePlcLogLineFn = int (*)(int index, char* buf, int size);
using FakePlcClearLogFn = void (*)();
using FakePlcSetLoggingFn = void (*)(int on);
// The named entry point does nothing and returns -1 while on.
using FakePlcFailFn = void (*)(const char* entry, int on);
// TovashGetData returns the word with these high bits set.
using FakePlcHighBitsFn = void (*)(int bits);
}

// The shared word area: ZTX_FAKE_PLC_SHM names a POSIX shared-memory object
// that holds it, so ztx-plcsim sees the words of a running program.
struct FakePlcArea
{
    unsigned magic;
    unsigned short words[65536];
};
inline constexpr unsigned kFakePlcMagic = 0x5A545850u; // "PXTZ"
