// The automatic mass calibration of one sensor window (timer 40): clears
// the points, measures three complete Analog sweeps, sets a point at the
// peak of each chosen mass and sends the table built from them. It ends
// without sending when the run is stopped or aborted before the sweeps are
// in, and with the "Range Over" box and the "Mass Calib Error" alarm when a
// peak lies at the edge of its window.
#pragma once

#include "calibration/auto_mass_calibration.h"

#include <memory>
#include <vector>

class CPendrixZTXDoc;

namespace ztx {

class AutoMassCalibrationRun
{
public:
    explicit AutoMassCalibrationRun(CPendrixZTXDoc& doc);
    ~AutoMassCalibrationRun();
    AutoMassCalibrationRun(const AutoMassCalibrationRun&) = delete;
    AutoMassCalibrationRun& operator=(const AutoMassCalibrationRun&) = delete;

    // The masses of the next run; its first step starts it.
    void arm(const MassChoice& choice);
    // One tick of timer 40.
    void step();
    bool active() const { return phase_ != Phase::Idle; }

    int sweepsWanted = 3;
    int pollMs = 200;
    // A run that has not begun measuring within this time has not started.
    int startWaitMs = 15000;

    enum class Outcome
    {
        None,
        Sent,
        SendFailed,
        RangeOver,
        Stopped,
    };
    Outcome lastOutcome() const { return outcome_; }

private:
    enum class Phase
    {
        Idle,
        Armed,
        Measuring,
    };
    void begin();
    void finish();
    void end(Outcome outcome);
    void log(const QByteArray& text);
    void rearm();

    CPendrixZTXDoc& doc_;
    Phase phase_ = Phase::Idle;
    Outcome outcome_ = Outcome::None;
    MassChoice choice_{};
    std::vector<float> sum_;
    int sweeps_ = 0;
    bool measuringSeen_ = false;
    // The sweep hook the document holds reaches this run only while it
    // lives; the document may be gone before it, so the run never touches
    // the document on its way out.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int waitedMs_ = 0;
};

} // namespace ztx
