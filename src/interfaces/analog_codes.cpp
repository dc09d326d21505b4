#include "interfaces/analog_codes.h"

#include "platform/library_loader.h"
#include "platform/program_folder.h"

#include <cmath>
#include <cstring>

namespace ztx {

AioBoardType boardTypeOf(const QByteArray& typeText)
{
    if (typeText.contains(kDa12TypeText))
        return AioBoardType::DA12_4;
    if (typeText.contains(kDa16TypeText))
        return AioBoardType::DA16_8;
    return AioBoardType::Other;
}

QByteArray libraryText(char (&buffer)[kAioTextSize])
{
    buffer[kAioTextSize - 1] = '\0';
    return QByteArray(buffer, qsizetype(std::strlen(buffer)));
}

qint32 boardOutputCode(AioBoardType type, float volts)
{
    switch (type) {
    case AioBoardType::DA12_4: return qint32(volts * 4095.0f / 10.0f);
    case AioBoardType::DA16_8: return qint32(volts * 32767.0f / 10.0f + 32768.0f);
    case AioBoardType::Other: break;
    }
    return 0;
}

// The bounds are compared in single precision, the precision of the values
// themselves, so that a value of exactly 1e-14 or exactly the upper bound
// takes the bound's branch.
float decadeVolts(float value, int range)
{
    const float high = float(std::pow(10.0, double(range) + 1.0));
    if (value <= 1e-14f)
        return 0.0f;
    if (value >= high)
        return 10.0f;
    return value / float(std::pow(10.0, double(range)));
}

float logDecadeVolts(float value)
{
    if (value <= 1e-14f)
        return 1.0f;
    if (value >= 1e-5f)
        return 10.0f;
    return float(std::log10(double(value)) + 15.0);
}

float statusVolts(int level)
{
    return level >= 1 && level <= 4 ? float(level) : 0.0f;
}

int applyPolarity(int polarity, int value)
{
    if (polarity != 0)
        return value;
    if (value == 0)
        return 1;
    if (value == 1)
        return 0;
    return value;
}

std::int32_t openBoard(AioInitFn init, AnalogBoardSetting& board)
{
    const QByteArray name = board.DeviceName.left(AnalogBoardSetting::kDeviceNameSize - 1);
    std::int16_t id = board.BoardId;
    const std::int32_t result = init(name.constData(), &id);
    board.BoardId = id;
    return result;
}

void queryDevice(AioQueryDeviceNameFn query, QByteArray& name, QByteArray& type)
{
    char nameBuffer[kAioTextSize] = {};
    char typeBuffer[kAioTextSize] = {};
    query(0, nameBuffer, typeBuffer);
    name = libraryText(nameBuffer);
    type = libraryText(typeBuffer);
}

bool loadBoardLibrary(LibraryLoader& loader)
{
    if (loader.load(programFile(QString::fromLatin1(kAioLibraryName))))
        return true;
    return loader.load(QString::fromLatin1(kAioLibraryName));
}

} // namespace ztx
