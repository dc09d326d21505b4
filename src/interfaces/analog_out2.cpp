#include "interfaces/analog_out2.h"

#include "measure/document_neighbours.h"

#include <QLoggingCategory>

namespace ztx {

Q_LOGGING_CATEGORY(lcAnalogOut2, "ztx.interfaces.analogout2")

CAnalogOut2::CAnalogOut2(AnalogBoardSetting& board, BoardMessageBox box) : board_(board), box_(std::move(box)) {}

CAnalogOut2::~CAnalogOut2()
{
    Close();
}

void CAnalogOut2::Init()
{
    EntryPoints e;
    if (loadBoardLibrary(library_)) {
        library_.resolve("AioInit", e.init);
        library_.resolve("AioExit", e.exit);
        library_.resolve("AioResetDevice", e.resetDevice);
        library_.resolve("AioQueryDeviceName", e.queryDeviceName);
        library_.resolve("AioSingleAo", e.singleAo);
        library_.resolve("AioInputDiBit", e.inputDiBit);
        library_.resolve("AioOutputDoBit", e.outputDoBit);
    }
    if (library_.status() != LibraryLoader::Status::Loaded)
        qCWarning(lcAnalogOut2) << library_.errorString();
    InitWith(e);
}

void CAnalogOut2::InitWith(const EntryPoints& e)
{
    enabled = 0;
    if (!e.init || !e.exit || !e.resetDevice || !e.queryDeviceName || !e.singleAo || !e.inputDiBit || !e.outputDoBit) {
        usable_ = false;
        if (box_)
            box_(QString::fromLatin1(kAioMissingText), QString::fromLatin1(kAioMissingCaption), BoxOk);
        return;
    }
    aio_ = e;
    usable_ = true;
    closed_ = false;
    DoMeasuringState = 0;
    DoErrorState = 0;

    const std::int32_t init = openBoard(aio_.init, board_);
    id_ = board_.BoardId;
    const std::int32_t reset = aio_.resetDevice(id_);
    queryDevice(aio_.queryDeviceName, deviceName, deviceType);
    // A board of another type is reported, and used all the same.
    if (!deviceType.contains(kDa16TypeText) && box_)
        box_(QString::fromLatin1(kBoardTypeText), QString::fromLatin1(kBoardTypeCaption), BoxOk);
    enabled = init == 0 && reset == 0 ? 1 : 0;
}

void CAnalogOut2::OutputVolt(float volts, int channel)
{
    if (!enabled || closed_ || channel < 0 || channel > kAnalogOut2StatusChannel)
        return;
    aio_.singleAo(id_, std::int16_t(channel), boardOutputCode(AioBoardType::DA16_8, volts));
}

void CAnalogOut2::OutputLogPressure(float value, int channel)
{
    if (!enabled || channel < 0 || channel >= kAnalogOut2Channels)
        return;
    OutputVolt(logDecadeVolts(value), channel);
}

void CAnalogOut2::OutputStatus(int level, int channel)
{
    if (!enabled || channel != kAnalogOut2StatusChannel)
        return;
    OutputVolt(statusVolts(level), kAnalogOut2StatusChannel);
}

qint16 CAnalogOut2::InputDiBit(int polarity, qint16 bit)
{
    if (!enabled || closed_)
        return 0;
    std::int16_t level = 0;
    aio_.inputDiBit(id_, bit, &level);
    return qint16(applyPolarity(polarity, level));
}

qint32 CAnalogOut2::OutputDoBit(int polarity, qint16 bit, qint16 state)
{
    if (!enabled || closed_)
        return -1;
    return aio_.outputDoBit(id_, bit, std::int16_t(applyPolarity(polarity, state)));
}

void CAnalogOut2::Close()
{
    if (!enabled || closed_)
        return;
    closed_ = true;
    aio_.exit(id_);
}

} // namespace ztx
