// Arbitrary bytes as the analog output boards' outside input: the two
// settings files AnalogOut.INI and AnalogOut2.INI, and the 256-byte device
// name and type texts the board library writes (with or without a
// terminator), through the settings reader, the board-type choice and every
// output path of both boards. No channel outside a board's table may reach
// the library, and no text may be read past its buffer.
#include "interfaces/analog_out_files.h"
#include "interfaces/analog_boards.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

char gName[ztx::kAioTextSize];
char gType[ztx::kAioTextSize];
std::int16_t gLevel = 0;
int gMaxChannel = 3; // the highest library channel of the board being driven

std::int32_t fakeInit(const char* name, std::int16_t* id)
{
    check(name && std::strlen(name) < std::size_t(ztx::AnalogBoardSetting::kDeviceNameSize));
    *id = 1;
    return 0;
}
std::int32_t fakeExit(std::int16_t)
{
    return 0;
}
std::int32_t fakeReset(std::int16_t)
{
    return 0;
}
std::int32_t fakeQuery(std::int16_t index, char* name, char* type)
{
    check(index == 0);
    std::memcpy(name, gName, sizeof gName);
    std::memcpy(type, gType, sizeof gType);
    return 0;
}
std::int32_t fakeRange(std::int16_t, std::int16_t channel, std::int16_t range)
{
    check(channel >= 0 && channel <= 3 && range == 50);
    return 0;
}
std::int32_t fakeSingleAo(std::int16_t, std::int16_t channel, std::int32_t code)
{
    check(channel >= 0 && channel <= gMaxChannel);
    check(code >= 0 && code <= 65535);
    return 0;
}
std::int32_t fakeInput(std::int16_t, std::int16_t bit, std::int16_t* level)
{
    check(bit == 0 || bit == 1);
    *level = gLevel;
    return 0;
}
std::int32_t fakeOutput(std::int16_t, std::int16_t bit, std::int16_t)
{
    check(bit == 0 || bit == 1);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One state for the whole run, never destroyed: the run ends with the process.
    static ztx::AppState* const app = new ztx::AppState();
    if (size < 2 * ztx::kAioTextSize + 2)
        return 0;
    std::memcpy(gName, data, sizeof gName);
    std::memcpy(gType, data + sizeof gName, sizeof gType);
    gLevel = std::int16_t(data[2 * ztx::kAioTextSize]);
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 2 * ztx::kAioTextSize + 1,
                              qsizetype(size - 2 * ztx::kAioTextSize - 1));
    const qsizetype cut = rest.indexOf('\0') < 0 ? rest.size() / 2 : rest.indexOf('\0');
    const auto file1 = ztx::PrivateProfileFile::fromBytes(rest.first(cut));
    const auto file2 = ztx::PrivateProfileFile::fromBytes(rest.sliced(std::min(cut + 1, rest.size())));

    app->analogOut = ztx::AnalogOutSettings();
    ztx::readAnalogOutFile(file1, app->analogOut);
    ztx::readAnalogOut2File(file2, app->analogOut);
    check(app->analogOut.board.DeviceName.size() < ztx::AnalogBoardSetting::kDeviceNameSize);
    for (const auto& p : {app->analogOut.polarity.SignalFilRf, app->analogOut.polarity.SignalMes,
                          app->analogOut.polarity.SignalStatic, app->analogOut.polarity.SignalError})
        check(p >= 0 && p <= 0xFFFF);

    app->AnaOutFlag = 1;
    app->AnaOut2Flag = 1;
    ztx::AnalogOutputBoards boards(*app, {});
    boards.board1().InitWith({fakeInit, fakeExit, fakeQuery, fakeRange, fakeSingleAo});
    check(boards.board1().deviceType.size() < ztx::kAioTextSize);
    boards.board2().InitWith({fakeInit, fakeExit, fakeReset, fakeQuery, fakeSingleAo, fakeInput, fakeOutput});
    check(boards.board2().enabled == 1);

    gMaxChannel = 3;
    boards.ApplyRanges();
    const float values[] = {0.0f, 1e-14f, 3.7e-9f, 1e-5f, 1e30f, -1.0f};
    for (int n = -1; n <= 34; ++n) {
        for (float v : values)
            boards.OutputPressure(n, v);
        boards.OutputZero(n);
    }
    gMaxChannel = 4;
    for (int k = -1; k <= 5; ++k)
        for (float v : values)
            boards.OutputLogPressure(k, v);
    for (int bit = -1; bit <= 2; ++bit)
        (void)boards.InputDiBit(bit);
    for (int e = 0; e <= int(ztx::AnalogOutEvent::ProgramEnd); ++e) {
        gMaxChannel = 4;
        boards.Version2Event(ztx::AnalogOutEvent(e), nullptr);
    }
    boards.Exit();
    return 0;
}
