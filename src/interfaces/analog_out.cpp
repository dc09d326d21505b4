#include "interfaces/analog_out.h"

#include "measure/document_neighbours.h"

#include <QLoggingCategory>

namespace ztx {

Q_LOGGING_CATEGORY(lcAnalogOut, "ztx.interfaces.analogout")

namespace {

bool validChannel(int channel)
{
    return channel >= 1 && channel <= kAnalogOutChannels;
}

} // namespace

CAnalogOut::CAnalogOut(AnalogBoardSetting& board, BoardMessageBox box) : board_(board), box_(std::move(box)) {}

CAnalogOut::~CAnalogOut()
{
    Close();
}

void CAnalogOut::Init()
{
    EntryPoints e;
    const bool loaded = loadBoardLibrary(library_);
    if (loaded) {
        library_.resolve("AioInit", e.init);
        library_.resolve("AioExit", e.exit);
        library_.resolve("AioQueryDeviceName", e.queryDeviceName);
        library_.resolve("AioSetAoRange", e.setAoRange);
        library_.resolve("AioSingleAo", e.singleAo);
    }
    if (!loaded || library_.status() != LibraryLoader::Status::Loaded)
        qCWarning(lcAnalogOut) << library_.errorString();
    InitWith(e);
}

void CAnalogOut::InitWith(const EntryPoints& e)
{
    if (!e.init || !e.exit || !e.queryDeviceName || !e.setAoRange || !e.singleAo) {
        usable_ = false;
        if (box_)
            box_(QString::fromLatin1(kAioMissingText), QString::fromLatin1(kAioMissingCaption), BoxOk);
        return;
    }
    aio_ = e;
    usable_ = true;
    closed_ = false;

    initResult = openBoard(aio_.init, board_);
    id_ = board_.BoardId;
    queryDevice(aio_.queryDeviceName, deviceName, deviceType);
    type_ = boardTypeOf(deviceType);

    if (type_ == AioBoardType::DA12_4) {
        // Range code 50: code 0 gives 0 V and code 4095 gives 10 V.
        if (initResult == 0) {
            for (std::int16_t ch = 0; ch < kAnalogOutChannels; ++ch)
                aio_.setAoRange(id_, ch, 50);
        }
    } else if (type_ == AioBoardType::Other) {
        if (box_)
            box_(QString::fromLatin1(kBoardTypeText), QString::fromLatin1(kBoardTypeCaption), BoxOk);
    }
}

void CAnalogOut::OutputVolt(float volts, int channel)
{
    if (!ready() || !validChannel(channel))
        return;
    aio_.singleAo(id_, std::int16_t(channel - 1), boardOutputCode(type_, volts));
}

void CAnalogOut::OutputPressure(float value, int channel)
{
    if (!ready() || !validChannel(channel))
        return;
    OutputVolt(decadeVolts(value, range_[size_t(channel)]), channel);
}

void CAnalogOut::SetRange(int exponent, int channel)
{
    if (validChannel(channel))
        range_[size_t(channel)] = exponent;
}

int CAnalogOut::Range(int channel) const
{
    return validChannel(channel) ? range_[size_t(channel)] : 0;
}

void CAnalogOut::Close()
{
    if (!usable_ || closed_)
        return;
    closed_ = true;
    aio_.exit(id_);
}

} // namespace ztx
