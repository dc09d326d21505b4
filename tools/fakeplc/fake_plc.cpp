// A stand-in for the companion shared-memory library of the PLC link: the
// nine entry points over a word area of device 68, with a log of every call
// and a few faults a test can switch on. Built as libTovash64.so and
// libOPC_Dorvex.so, and without TovashGetMode and TovashPutRecipe as the
// library of an older companion (FAKEPLC_PARTIAL).
#include "fake_plc_api.h"
#include "interfaces/tovash_api.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLogCap = 2'000'000;

struct State
{
    std::mutex mutex;
    FakePlcArea privateArea{};
    FakePlcArea* area = nullptr;
    std::vector<std::string> log;
    bool logging = true;
    std::deque<int> getModeScript;
    std::set<std::string> failing;
    int highBits = 0;
};

FakePlcArea* mapShared(const char* name)
{
    const int fd = shm_open(name, O_CREAT | O_RDWR, 0600);
    if (fd < 0)
        return nullptr;
    if (ftruncate(fd, sizeof(FakePlcArea)) != 0) {
        close(fd);
        return nullptr;
    }
    void* p = mmap(nullptr, sizeof(FakePlcArea), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    return p == MAP_FAILED ? nullptr : static_cast<FakePlcArea*>(p);
}

State& state()
{
    static State s;
    static std::once_flag once;
    std::call_once(once, [] {
        const char* name = std::getenv("ZTX_FAKE_PLC_SHM");
        s.area = name && *name ? mapShared(name) : nullptr;
        if (!s.area)
            s.area = &s.privateArea;
        s.area->magic = kFakePlcMagic;
    });
    return s;
}

// Logs the call; false when the entry point is to fail.
bool enter(State& s, const char* entry, std::initializer_list<long> args)
{
    if (s.logging && s.log.size() < kLogCap) {
        std::string line = entry;
        for (long a : args)
            line += ' ' + std::to_string(a);
        s.log.push_back(std::move(line));
    }
    return s.failing.count(entry) == 0;
}

bool validWord(int device, int address)
{
    return device == ztx::kPlcDevice && address >= 0 && address < ztx::kPlcWords;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int TovashOpen()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return enter(s, "TovashOpen", {}) ? 0 : -1;
}

__attribute__((visibility("default"))) int TovashClose()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return enter(s, "TovashClose", {}) ? 0 : -1;
}

__attribute__((visibility("default"))) int TovashCheck()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return enter(s, "TovashCheck", {}) ? 1 : 0;
}

#ifndef FAKEPLC_PARTIAL
__attribute__((visibility("default"))) int TovashGetMode(int a, int b)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!enter(s, "TovashGetMode", {a, b}))
        return -1;
    if (s.getModeScript.empty())
        return 1;
    const int r = s.getModeScript.front();
    s.getModeScript.pop_front();
    return r;
}
#endif

__attribute__((visibility("default"))) int TovashPutMode(int a, int b, int c)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return enter(s, "TovashPutMode", {a, b, c}) ? 0 : -1;
}

__attribute__((visibility("default"))) int TovashGetData(int device, int address)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!enter(s, "TovashGetData", {device, address}) || !validWord(device, address))
        return -1;
    return int(s.area->words[address]) | s.highBits;
}

__attribute__((visibility("default"))) int TovashPutData(int device, int address, int value)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!enter(s, "TovashPutData", {device, address, value}) || !validWord(device, address))
        return -1;
    s.area->words[address] = static_cast<unsigned short>(value);
    return 0;
}

__attribute__((visibility("default"))) int TovashPutCommand(int device, int address, int value)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!enter(s, "TovashPutCommand", {device, address, value}) || !validWord(device, address))
        return -1;
    s.area->words[address] = static_cast<unsigned short>(value);
    return 0;
}

#ifndef FAKEPLC_PARTIAL
__attribute__((visibility("default"))) int TovashPutRecipe(int device, int first, int count, const std::int32_t* words,
                                                           int a, int b, int c)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!enter(s, "TovashPutRecipe", {device, first, count, a, b, c}) || !words || count < 0)
        return -1;
    for (int i = 0; i < count; ++i)
        if (validWord(device, first + i))
            s.area->words[first + i] = static_cast<unsigned short>(words[i]);
    return 0;
}
#endif

__attribute__((visibility("default"))) void fakeplc_reset()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::memset(s.area->words, 0, sizeof s.area->words);
    s.log.clear();
    s.logging = true;
    s.getModeScript.clear();
    s.failing.clear();
    s.highBits = 0;
}

__attribute__((visibility("default"))) int fakeplc_peek(int address)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return address >= 0 && address < ztx::kPlcWords ? int(s.area->words[address]) : -1;
}

__attribute__((visibility("default"))) void fakeplc_poke(int address, int value)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (address >= 0 && address < ztx::kPlcWords)
        s.area->words[address] = static_cast<unsigned short>(value);
}

__attribute__((visibility("default"))) void fakeplc_script_getmode(const int* results, int count)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    for (int i = 0; results && i < count; ++i)
        s.getModeScript.push_back(results[i]);
}

__attribute__((visibility("default"))) int fakeplc_log_count()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    return int(s.log.size());
}

__attribute__((visibility("default"))) int fakeplc_log_line(int index, char* buf, int size)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (index < 0 || std::size_t(index) >= s.log.size() || !buf || size < 1)
        return -1;
    std::snprintf(buf, std::size_t(size), "%s", s.log[std::size_t(index)].c_str());
    return int(s.log[std::size_t(index)].size());
}

__attribute__((visibility("default"))) void fakeplc_clear_log()
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.log.clear();
}

__attribute__((visibility("default"))) void fakeplc_set_logging(int on)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.logging = on != 0;
}

__attribute__((visibility("default"))) void fakeplc_fail(const char* entry, int on)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!entry)
        return;
    if (on)
        s.failing.insert(entry);
    else
        s.failing.erase(entry);
}

__attribute__((visibility("default"))) void fakeplc_high_bits(int bits)
{
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.highBits = bits;
}
}
