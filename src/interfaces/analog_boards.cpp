#include "interfaces/analog_boards.h"

#include "interfaces/analog_out_files.h"
#include "measure/pendrix_doc.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"

#include <array>

namespace ztx {

namespace {

// Which version-2 outputs an event sets to 0 V.
enum class Channels
{
    None,
    On,
    Off,
    All
};
// When a board-1 output goes to 0 V.
enum class Board1
{
    None,
    Always,
    Trend,
    Everything
};

constexpr int kKeep = -1;          // the row leaves this output alone
constexpr int kFilamentLevel = -2; // 3 while the filament is on, else 2

struct EventRow
{
    AnalogOutEvent event;
    Channels channels;
    bool channelsTrend; // the channels only in Trend
    int do0;            // measuring
    int do1;            // error
    int status;
    bool digitalTrend; // the digital outputs and the status only in Trend
    Board1 board1;
};

using E = AnalogOutEvent;
constexpr std::array<EventRow, 16> kEventTable{{
    {E::Connected, Channels::None, false, 0, 0, 2, false, Board1::None},
    {E::ConnectFailed, Channels::On, false, 0, 1, 1, false, Board1::None},
    {E::FilamentOn, Channels::None, false, 0, 0, 3, true, Board1::None},
    {E::FilamentOff, Channels::None, false, 0, 0, 2, true, Board1::None},
    {E::FilButton, Channels::None, false, 0, 0, kFilamentLevel, true, Board1::None},
    {E::StartAccepted, Channels::None, false, 1, 0, 4, false, Board1::None},
    {E::StopCommand, Channels::On, true, 0, 0, 3, true, Board1::Trend},
    {E::StopReply, Channels::On, false, kKeep, kKeep, kKeep, false, Board1::Trend},
    {E::StopReplyAfterStop, Channels::On, false, 0, 0, 3, true, Board1::Trend},
    {E::LocalRemoteMode, Channels::None, false, 0, 0, 3, true, Board1::None},
    {E::RunAborted, Channels::On, true, 0, 1, 1, true, Board1::Always},
    {E::CommError, Channels::On, true, 0, 1, 1, true, Board1::Trend},
    {E::WindowDestroyed, Channels::On, false, 0, 0, 0, false, Board1::None},
    {E::DocumentClosed, Channels::On, false, kKeep, kKeep, kKeep, false, Board1::Always},
    {E::SaveQuestion, Channels::On, false, kKeep, kKeep, kKeep, false, Board1::Trend},
    {E::ProgramEnd, Channels::All, false, 0, 0, 0, false, Board1::Everything},
}};

const EventRow* rowOf(AnalogOutEvent event)
{
    for (const EventRow& row : kEventTable)
        if (row.event == event)
            return &row;
    return nullptr;
}

bool validChannel(int channel)
{
    return channel >= 1 && channel <= kAnalogOutChannels;
}

} // namespace

AnalogOutputBoards::AnalogOutputBoards(AppState& app, BoardMessageBox box)
    : app_(app), box_(std::move(box)), board1_(app.analogOut.board, box_), board2_(app.analogOut.board, box_)
{}

AnalogOutputBoards::~AnalogOutputBoards() = default;

bool AnalogOutputBoards::version2Active() const
{
    return board2_.enabled != 0 && app_.AnaOut2Flag != 0;
}

// ---------------------------------------------------------------- start-up and exit

BoardCommandsKept AnalogOutputBoards::Start()
{
    BoardCommandsKept kept;
    AnalogOutSettings& s = app_.analogOut;
    if (app_.AnaOutFlag) {
        readAnalogOutFile(PrivateProfileFile::load(analogOutFilePath()), s);
        ApplyRanges();
        board1_.Init();
        kept.analogOut = true;
    } else {
        for (int n = 1; n <= kSensors; ++n)
            s.sensors[size_t(n)] = AnalogOutSensorSetting();
    }
    if (app_.AnaOut2Flag) {
        readAnalogOut2File(PrivateProfileFile::load(analogOut2FilePath()), s);
        board2_.Init();
        if (board2_.enabled) {
            applyAnalogOut2Enabled(app_);
            app_.AnaOut2Ready = 1;
            driveMeasuring(0);
            driveError(0);
            kept.analogOut2 = true;
        } else {
            app_.AnaOut2Ready = 0;
            if (box_)
                box_(QString::fromLatin1(kAnalogOut2InitText), QString::fromLatin1(kAnalogOut2InitCaption),
                     BoxOk | BoxIconExclamation | BoxTaskModal);
        }
    } else {
        for (AnalogOut2ChannelSetting& c : s.channels)
            c = AnalogOut2ChannelSetting();
    }
    return kept;
}

void AnalogOutputBoards::Exit()
{
    if (exited_)
        return;
    exited_ = true;
    Version2Event(AnalogOutEvent::ProgramEnd, nullptr);
    board1_.Close();
    board2_.Close();
}

void AnalogOutputBoards::ApplyRanges()
{
    for (int ch = 1; ch <= kAnalogOutChannels; ++ch) {
        for (int n = 1; n <= kSensors; ++n) {
            const AnalogOutSensorSetting& o = app_.analogOut.sensors[size_t(n)];
            if (o.OutFlag && o.OutCHNo == ch) {
                board1_.SetRange(o.OutRange, ch);
                break;
            }
        }
    }
}

// ---------------------------------------------------------------- AnalogBoards

const AnalogOutSensorSetting* AnalogOutputBoards::board1Output(int sensor) const
{
    if (!app_.AnaOutFlag || sensor < 1 || sensor > kSensors)
        return nullptr;
    const AnalogOutSensorSetting& o = app_.analogOut.sensors[size_t(sensor)];
    if (!o.OutFlag || !validChannel(o.OutCHNo))
        return nullptr;
    return &o;
}

void AnalogOutputBoards::OutputPressure(int sensor, float value)
{
    if (const AnalogOutSensorSetting* o = board1Output(sensor))
        board1_.OutputPressure(value, o->OutCHNo);
}

void AnalogOutputBoards::OutputLogPressure(int channel, float value)
{
    if (!version2Active() || channel < 0 || channel >= kAnalogOut2Channels)
        return;
    if (app_.analogOut.channels[size_t(channel)].OutFlag)
        board2_.OutputLogPressure(value, channel);
}

void AnalogOutputBoards::OutputZero(int sensor)
{
    board1Zero(sensor);
}

void AnalogOutputBoards::board1Zero(int sensor)
{
    if (const AnalogOutSensorSetting* o = board1Output(sensor))
        board1_.OutputVolt(0.0f, o->OutCHNo);
}

bool AnalogOutputBoards::InputDiBit(int bit)
{
    if (!version2Active() || (bit != 0 && bit != 1))
        return false;
    const DigitalSignalPolarity& p = app_.analogOut.polarity;
    // Only the logical state 1 is active; a level the library should not
    // give (neither 0 nor 1) passes the polarity rule and stays inactive.
    return board2_.InputDiBit(bit == 0 ? p.SignalFilRf : p.SignalMes, qint16(bit)) == 1;
}

void AnalogOutputBoards::driveMeasuring(qint16 state)
{
    board2_.DoMeasuringState = state;
    board2_.OutputDoBit(app_.analogOut.polarity.SignalStatic, 0, state);
}

void AnalogOutputBoards::driveError(qint16 state)
{
    board2_.DoErrorState = state;
    board2_.OutputDoBit(app_.analogOut.polarity.SignalError, 1, state);
}

void AnalogOutputBoards::Version2Event(AnalogOutEvent event, const CPendrixZTXDoc* doc)
{
    const EventRow* row = rowOf(event);
    if (!row)
        return;
    const bool trend = doc && doc->measureMode == MeasureTrend;

    // Board 1.
    if (row->board1 == Board1::Everything) {
        std::array<bool, kAnalogOutChannels + 1> done{};
        for (int n = 1; n <= kSensors; ++n) {
            const AnalogOutSensorSetting* o = board1Output(n);
            if (o && !done[size_t(o->OutCHNo)]) {
                done[size_t(o->OutCHNo)] = true;
                board1_.OutputVolt(0.0f, o->OutCHNo);
            }
        }
    } else if (doc && (row->board1 == Board1::Always || (row->board1 == Board1::Trend && trend))) {
        board1Zero(doc->SensorNo());
    }

    // Version 2: sensor 1 only; an event without a document is sensor 1's
    // (the failed connection) or the program's.
    if (!version2Active() || (doc && doc->SensorNo() != 1))
        return;
    if (!row->channelsTrend || trend) {
        for (int k = 0; k < kAnalogOut2Channels; ++k) {
            const bool on = app_.analogOut.channels[size_t(k)].OutFlag != 0;
            const bool zero = row->channels == Channels::All || (row->channels == Channels::On && on)
                              || (row->channels == Channels::Off && !on);
            if (zero)
                board2_.OutputVolt(0.0f, k);
        }
    }
    if (row->digitalTrend && !trend)
        return;
    if (row->do0 != kKeep)
        driveMeasuring(qint16(row->do0));
    if (row->do1 != kKeep)
        driveError(qint16(row->do1));
    if (row->status != kKeep) {
        const int level = row->status == kFilamentLevel ? (doc && doc->FilamentOn ? 3 : 2) : row->status;
        board2_.OutputStatus(level, kAnalogOut2StatusChannel);
    }
}

void AnalogOutputBoards::Version2SettingsConfirmed(const DigitalSignalPolarity& before, const CPendrixZTXDoc* doc)
{
    if (!version2Active())
        return;
    for (int k = 0; k < kAnalogOut2Channels; ++k)
        if (!app_.analogOut.channels[size_t(k)].OutFlag)
            board2_.OutputVolt(0.0f, k);
    const DigitalSignalPolarity& now = app_.analogOut.polarity;
    if (now.SignalStatic != before.SignalStatic)
        driveMeasuring(doc && doc->Measuring ? 1 : 0);
    if (now.SignalError != before.SignalError)
        driveError(doc && doc->SensorError ? 1 : 0);
}

void AnalogOutputBoards::Version2SettingsConfirmedInMainWindow()
{
    if (!version2Active())
        return;
    driveMeasuring(0);
    driveError(0);
}

// ---------------------------------------------------------------- the connection's rows

std::optional<AnalogOutEvent> connectionRowEvent(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    struct Request
    {
        bool zero, do0, do1;
        int level;
        AnalogOutEvent event;
    };
    static constexpr Request kRequests[] = {
        {false, false, false, 2, AnalogOutEvent::Connected},
        {true, false, true, 1, AnalogOutEvent::ConnectFailed},
        {false, true, false, 4, AnalogOutEvent::StartAccepted},
        {true, false, false, 3, AnalogOutEvent::StopCommand},
    };
    for (const Request& r : kRequests)
        if (r.zero == zeroChannels && r.do0 == do0Active && r.do1 == do1Active && r.level == statusLevel)
            return r.event;
    return std::nullopt;
}

} // namespace ztx
