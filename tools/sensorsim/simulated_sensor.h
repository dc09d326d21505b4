// One simulated sensor: takes a received command datagram, runs the command
// on its state and gives back what it sends, after the faults that a test or
// a scenario has asked for. No network and no clock of its own: the caller
// passes the time, so tests can step it.
#pragma once

#include "protocol/measure_reply.h"
#include "sensorsim/gas_physics.h"
#include "sensorsim/sensor_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace ztx::sim {

struct ReceivedCommand
{
    qint64 atMs = 0;
    int frameSensorNo = 0; // the number written in the frame
    QByteArray text;       // the command text; the whole datagram when the frame was bad
    bool frameOk = true;
    QByteArray problem; // what was wrong with the frame
};

// Faults of one sensor, consumed reply by reply.
struct FaultPlan
{
    int dropNext = 0;              // replies lost on the way back
    bool secondTryOnly = false;    // every command is answered only when it comes again
    int corruptNext = 0;           // replies with a wrong checksum
    int wrongLengthNext = 0;       // replies one byte too long (right checksum)
    int delayMs = 0;               // every reply sent this late
    double lossPercent = 0.0;      // share of replies lost at random
    bool silent = false;           // no reply at all until switched off again
    QList<QByteArray> nakCommands; // refused texts; "XY*" refuses every text beginning "XY"

    QByteArray firstTry; // the command whose first try went unanswered
};

struct SensorReply
{
    QByteArray frame;
    int pieces = 1;
};

struct Outgoing
{
    QList<QByteArray> datagrams; // empty: nothing is sent
    int delayMs = 0;
};

class SimulatedSensor
{
public:
    explicit SimulatedSensor(int sensorNo, SensorModel model = {});

    int sensorNo() const { return sensorNo_; }

    // One received datagram: logged, executed, and answered through the faults.
    Outgoing receive(QByteArrayView datagram, qint64 nowMs);

    // One command text without faults.
    SensorReply execute(QByteArrayView text, qint64 nowMs);

    // Back to the state after power-on (the model and the faults stay).
    void powerOn();

    SensorModel& model() { return model_; }
    const SensorModel& model() const { return model_; }
    SensorState& state() { return state_; }
    const SensorState& state() const { return state_; }
    GasPhysics& physics() { return physics_; }
    FaultPlan& faults() { return faults_; }

    // The commands received, oldest first. A long run keeps the latest
    // 10,000 to 20,000 of them.
    const QList<ReceivedCommand>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    // --- used by the command handlers ---
    SensorReply ack() const;
    SensorReply nak() const;
    SensorReply reply(QByteArray frame, int pieces = 1) const { return {std::move(frame), pieces}; }
    int replyNumber() const { return replyNo_; }

    // Ion current the collector gives at `mass` now, A.
    double ionCurrent(int mass, qint64 nowMs);
    // Ion current at DAC point `point` of the analog sweep, A.
    double sweepCurrent(int point, qint64 nowMs);
    double reportedTotalPressure(qint64 nowMs) const;
    MeasureTail measureTail(qint64 nowMs) const;
    QByteArray serialText() const;
    // The DAC table after "IN1"; the resolution table after "IN2".
    void initialiseMassTable();
    void initialiseAll();
    void rebuildResolutionTable();

private:
    void advance(qint64 nowMs);
    bool refused(QByteArrayView text) const;
    Outgoing applyFaults(const QByteArray& text, SensorReply reply);

    int sensorNo_;
    int replyNo_;
    SensorModel model_;
    SensorState state_;
    GasPhysics physics_;
    FaultPlan faults_;
    QList<ReceivedCommand> received_;
};

} // namespace ztx::sim
