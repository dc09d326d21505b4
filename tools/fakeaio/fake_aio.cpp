// A stand-in for the analog I/O board library: the eight entry points of
// src/interfaces/caio_api.h on a board that exists only here. It keeps a log
// of every call with its arguments, so the tests and the demo can see which
// codes and levels reached the "board".
//
// How the board behaves is set, in the tests, through the FakeAio_* entry
// points, and for runs as a process through the environment:
//   ZTX_FAKEAIO_TYPE    the device type text (default "DA16-8(LPCI)L")
//   ZTX_FAKEAIO_NAME    the device name text (default "AIO000")
//   ZTX_FAKEAIO_INIT    the result of AioInit (default 0)
//   ZTX_FAKEAIO_RESET   the result of AioResetDevice (default 0)
//   ZTX_FAKEAIO_ID      the board id AioInit writes (default 1)
//   ZTX_FAKEAIO_DI0/1   the levels of digital inputs 0 and 1 (default 0)
//   ZTX_FAKEAIO_INPUTS  a file whose first two numbers are the levels of
//                       inputs 0 and 1, read at every AioInputDiBit
//   ZTX_FAKEAIO_LOG     a file every call is appended to, one line each
// Built twice: libcaio.so, and in noreset/ a variant without AioResetDevice.
#include "interfaces/caio_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct Board
{
    std::string type = "DA16-8(LPCI)L";
    std::string name = "AIO000";
    std::int32_t initResult = 0;
    std::int32_t resetResult = 0;
    std::int16_t id = 1;
    std::int16_t inputs[2] = {0, 0};
    bool unterminatedTexts = false;
    std::string inputsFile;
    std::string logFile;
    std::string log;
};

std::mutex mutex;

int envInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string envText(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string(fallback);
}

Board fromEnvironment()
{
    Board b;
    b.type = envText("ZTX_FAKEAIO_TYPE", "DA16-8(LPCI)L");
    b.name = envText("ZTX_FAKEAIO_NAME", "AIO000");
    b.initResult = envInt("ZTX_FAKEAIO_INIT", 0);
    b.resetResult = envInt("ZTX_FAKEAIO_RESET", 0);
    b.id = std::int16_t(envInt("ZTX_FAKEAIO_ID", 1));
    b.inputs[0] = std::int16_t(envInt("ZTX_FAKEAIO_DI0", 0));
    b.inputs[1] = std::int16_t(envInt("ZTX_FAKEAIO_DI1", 0));
    b.inputsFile = envText("ZTX_FAKEAIO_INPUTS", "");
    b.logFile = envText("ZTX_FAKEAIO_LOG", "");
    return b;
}

Board& board()
{
    static Board b = fromEnvironment();
    return b;
}

void record(const std::string& line)
{
    Board& b = board();
    b.log += line;
    b.log += '\n';
    if (!b.logFile.empty()) {
        if (std::FILE* f = std::fopen(b.logFile.c_str(), "a")) {
            std::fputs(line.c_str(), f);
            std::fputc('\n', f);
            std::fclose(f);
        }
    }
}

std::string join(const char* call, std::initializer_list<long> args)
{
    std::string s = call;
    for (long a : args)
        s += ' ' + std::to_string(a);
    return s;
}

void copyText(char* out, const std::string& text, bool unterminated)
{
    if (!out)
        return;
    if (unterminated) {
        // A library that fills the whole buffer and writes no terminator.
        std::memset(out, 'X', ztx::kAioTextSize);
        std::memcpy(out, text.data(), std::min<std::size_t>(text.size(), ztx::kAioTextSize));
        return;
    }
    std::strncpy(out, text.c_str(), ztx::kAioTextSize - 1);
    out[ztx::kAioTextSize - 1] = '\0';
}

} // namespace

extern "C" {

// ---- the board library's entry points

std::int32_t AioInit(const char* deviceName, std::int16_t* id)
{
    std::lock_guard lock(mutex);
    record(std::string("AioInit ") + (deviceName ? deviceName : ""));
    if (id)
        *id = board().id;
    return board().initResult;
}

std::int32_t AioExit(std::int16_t id)
{
    std::lock_guard lock(mutex);
    record(join("AioExit", {id}));
    return 0;
}

#ifndef FAKEAIO_NO_RESET
std::int32_t AioResetDevice(std::int16_t id)
{
    std::lock_guard lock(mutex);
    record(join("AioResetDevice", {id}));
    return board().resetResult;
}
#endif

std::int32_t AioQueryDeviceName(std::int16_t index, char* deviceName, char* deviceType)
{
    std::lock_guard lock(mutex);
    record(join("AioQueryDeviceName", {index}));
    copyText(deviceName, board().name, board().unterminatedTexts);
    copyText(deviceType, board().type, board().unterminatedTexts);
    return 0;
}

std::int32_t AioSetAoRange(std::int16_t id, std::int16_t channel, std::int16_t range)
{
    std::lock_guard lock(mutex);
    record(join("AioSetAoRange", {id, channel, range}));
    return 0;
}

std::int32_t AioSingleAo(std::int16_t id, std::int16_t channel, std::int32_t code)
{
    std::lock_guard lock(mutex);
    record(join("AioSingleAo", {id, channel, code}));
    return 0;
}

std::int32_t AioInputDiBit(std::int16_t id, std::int16_t bit, std::int16_t* level)
{
    std::lock_guard lock(mutex);
    Board& b = board();
    if (!b.inputsFile.empty()) {
        if (std::FILE* f = std::fopen(b.inputsFile.c_str(), "r")) {
            int l0 = 0, l1 = 0;
            if (std::fscanf(f, "%d %d", &l0, &l1) == 2) {
                b.inputs[0] = std::int16_t(l0);
                b.inputs[1] = std::int16_t(l1);
            }
            std::fclose(f);
        }
    }
    const std::int16_t value = bit >= 0 && bit < 2 ? b.inputs[bit] : 0;
    record(join("AioInputDiBit", {id, bit, value}));
    if (level)
        *level = value;
    return 0;
}

std::int32_t AioOutputDoBit(std::int16_t id, std::int16_t bit, std::int16_t level)
{
    std::lock_guard lock(mutex);
    record(join("AioOutputDoBit", {id, bit, level}));
    return 0;
}

// ---- test-only entry points

// Back to the defaults of the environment, with an empty log.
void FakeAio_Reset()
{
    std::lock_guard lock(mutex);
    board() = fromEnvironment();
}

void FakeAio_SetDeviceType(const char* type)
{
    std::lock_guard lock(mutex);
    board().type = type ? type : "";
}

void FakeAio_SetDeviceName(const char* name)
{
    std::lock_guard lock(mutex);
    board().name = name ? name : "";
}

void FakeAio_SetInitResult(std::int32_t result)
{
    std::lock_guard lock(mutex);
    board().initResult = result;
}

void FakeAio_SetResetResult(std::int32_t result)
{
    std::lock_guard lock(mutex);
    board().resetResult = result;
}

void FakeAio_SetBoardId(std::int16_t id)
{
    std::lock_guard lock(mutex);
    board().id = id;
}

void FakeAio_SetInputLevel(std::int16_t bit, std::int16_t level)
{
    std::lock_guard lock(mutex);
    if (bit >= 0 && bit < 2)
        board().inputs[bit] = level;
}

// Texts without a terminator, filling the whole 256-byte buffers.
void FakeAio_SetUnterminatedTexts(std::int32_t on)
{
    std::lock_guard lock(mutex);
    board().unterminatedTexts = on != 0;
}

// Every call since the last reset, one line each ("AioSingleAo 1 0 32768").
// The text stays valid until the next call into the library.
const char* FakeAio_CallLog()
{
    std::lock_guard lock(mutex);
    return board().log.c_str();
}

void FakeAio_ClearLog()
{
    std::lock_guard lock(mutex);
    board().log.clear();
}
}
