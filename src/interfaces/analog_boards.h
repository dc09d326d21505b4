// The analog output boards as the rest of the program sees them: one object
// over both drivers that is every document's `boards` neighbour, holds the
// event table of the two boards, runs the start check of a measurement and
// the start-up and exit steps of the boards, and carries out what the four
// settings commands store.
//
// The version-2 event table (`AnalogOutEvent`), each row acting only while
// the board is enabled, `AnaOut2Flag` is set and the event concerns sensor 1
// ("Trend" rows only while the document's mode is Trend):
//
//   event                outputs CH1..CH4     DO 0  DO 1  status
//   Connected            -                    0     0     2
//   ConnectFailed        on channels 0 V      0     1     1
//   FilamentOn  (Trend)  -                    0     0     3
//   FilamentOff (Trend)  -                    0     0     2
//   FilButton   (Trend)  -                    0     0     3 filament on, else 2
//   StartAccepted        -                    1     0     4
//   StopCommand (Trend)  on channels 0 V      0     0     3
//   StopReply            on channels 0 V      -     -     -
//   StopReplyAfterStop   on channels 0 V      0 (Trend)   3 (Trend)
//   LocalRemoteMode (Trend) -                 0     0     3
//   RunAborted  (Trend)  on channels 0 V      0     1     1
//   CommError   (Trend)  on channels 0 V      0     1     1
//   new trend record     on channels: the log value (OutputLogPressure)
//   WindowDestroyed      on channels 0 V      0     0     0
//   DocumentClosed, SaveQuestion on channels 0 V
//   ProgramEnd           all four 0 V         0     0     0
// Each digital output is driven after its state field is set.
//
// Board 1 for sensor n acts only while `AnaOutFlag` and the sensor's OutFlag
// are set, on its OutCHNo (1..4; any other number drives nothing). Its
// output goes to 0 V at RunAborted and DocumentClosed in every mode, at
// CommError, StopCommand, StopReply, StopReplyAfterStop and SaveQuestion in
// Trend; at ProgramEnd every configured output goes to 0 V.
#pragma once

#include "interfaces/analog_codes.h"
#include "interfaces/analog_out.h"
#include "interfaces/analog_out2.h"
#include "measure/document_neighbours.h"

#include <optional>

namespace ztx {

struct AppState;

// Which of the application's commands the boards keep after the start-up.
struct BoardCommandsKept
{
    bool analogOut = false;  // 32858 and 32859
    bool analogOut2 = false; // 32890 and 32889
};

// The start-up box when version 2 cannot be initialised.
inline constexpr const char* kAnalogOut2InitText =
    "Analog output board can not be initialized.Analog output option is not available.\n"
    "If you use the option, please restart it to check the connection of analog output board.";
inline constexpr const char* kAnalogOut2InitCaption = "Recognition error Analog Output Board";

class AnalogOutputBoards : public AnalogBoards
{
public:
    // `box` shows the boards' own boxes (start-up, the library) over the main
    // window; the start check asks through the document's window when it has one.
    AnalogOutputBoards(AppState& app, BoardMessageBox box);
    ~AnalogOutputBoards() override;
    AnalogOutputBoards(const AnalogOutputBoards&) = delete;
    AnalogOutputBoards& operator=(const AnalogOutputBoards&) = delete;

    CAnalogOut& board1() { return board1_; }
    CAnalogOut2& board2() { return board2_; }
    // Version 2 is enabled and its option is on.
    bool version2Active() const;

    // ---- start-up and exit
    // Reads the files of the options that are on, opens the boards and
    // reports which commands stay.
    BoardCommandsKept Start();
    // Every configured board-1 output and all four version-2 outputs to 0 V,
    // the status to level 0, both digital outputs inactive; then the drivers'
    // AioExit.
    void Exit();
    // The range of each board-1 output channel from the first sensor 1..32
    // whose output is on for it.
    void ApplyRanges();

    // ---- the start check of a measurement
    // False once it refused the start with its box. It sets the document's
    // `AnalogOutChannelIndex` and `AnalogOut2ChannelIndex`; the digital
    // outputs of an accepted start are the connection's StartAccepted.
    bool CheckAnalogOutputStart(CPendrixZTXDoc& doc);

    // ---- AnalogBoards
    void OutputPressure(int sensor, float value) override;
    void OutputLogPressure(int channel, float value) override;
    void OutputZero(int sensor) override;
    bool InputDiBit(int bit) override;
    void Version2Event(AnalogOutEvent event, const CPendrixZTXDoc* doc) override;

    // ---- what the version-2 settings commands drive
    // Confirmed in a sensor window: the channels whose output is off go to
    // 0 V; a digital output whose polarity changed is driven again, output 0
    // with the document's measuring state, output 1 with its sensor error.
    void Version2SettingsConfirmed(const DigitalSignalPolarity& before, const CPendrixZTXDoc* doc);
    // Confirmed in the main window: both digital outputs inactive.
    void Version2SettingsConfirmedInMainWindow();

private:
    void driveMeasuring(qint16 state);
    void driveError(qint16 state);
    void board1Zero(int sensor);
    const AnalogOutSensorSetting* board1Output(int sensor) const;
    int showBox(const CPendrixZTXDoc* doc, const QString& text, int kind);

    AppState& app_;
    BoardMessageBox box_;
    CAnalogOut board1_;
    CAnalogOut2 board2_;
    bool exited_ = false;
};

// The connection's requests to the version-2 board (`SetAnalogOut2` with the
// channels, the two digital outputs and the status level) as rows of the
// table; nothing for a request that is no row.
std::optional<AnalogOutEvent> connectionRowEvent(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel);

} // namespace ztx
