#include "calibration/auto_mass_calibration_run.h"

#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/number_text.h"

#include <algorithm>

namespace ztx {

namespace {

constexpr int kMassCalibErrorAlarm = 11;

} // namespace

AutoMassCalibrationRun::AutoMassCalibrationRun(CPendrixZTXDoc& doc) : doc_(doc) {}

AutoMassCalibrationRun::~AutoMassCalibrationRun() = default;

void AutoMassCalibrationRun::arm(const MassChoice& choice)
{
    choice_ = choice;
    phase_ = Phase::Armed;
    outcome_ = Outcome::None;
}

void AutoMassCalibrationRun::log(const QByteArray& text)
{
    writeAutoMassCalibLog(doc_.SensorNo(), text);
}

void AutoMassCalibrationRun::rearm()
{
    if (SensorWindow* w = doc_.neighbours().window)
        w->SetTimer(IDT_AUTO_MASS_CALIB, pollMs);
}

void AutoMassCalibrationRun::step()
{
    switch (phase_) {
    case Phase::Idle: return;
    case Phase::Armed: begin(); return;
    case Phase::Measuring:
        if (sweeps_ >= sweepsWanted) {
            // The last sweep stopped the run; its stop exchange may still
            // be under way.
            if (doc_.Measuring)
                rearm();
            else
                finish();
            return;
        }
        if (doc_.Measuring)
            measuringSeen_ = true;
        waitedMs_ += pollMs;
        if ((measuringSeen_ && !doc_.Measuring) || (!measuringSeen_ && waitedMs_ > startWaitMs)) {
            log("The measurement ended before its sweeps were in: nothing is sent.");
            end(Outcome::Stopped);
            return;
        }
        rearm();
        return;
    }
}

void AutoMassCalibrationRun::begin()
{
    clearCalibrationPoints(doc_.calibration, doc_.calibrationSetCount);
    if (GraphView* v = doc_.neighbours().view)
        v->UpdateAllViews();
    QByteArray masses;
    for (int m = 1; m <= 400; ++m)
        if (choice_[size_t(m - 1)] == 1)
            masses += ' ' + QByteArray::number(m);
    log("Start. amu:" + masses);
    sum_.assign(STRUCT_Data_Analog::Points, 0.0f);
    sweeps_ = 0;
    measuringSeen_ = false;
    waitedMs_ = 0;
    doc_.AnalogSweepEnded = [this, alive = std::weak_ptr<int>(alive_)](const STRUCT_Data_Analog& sweep) {
        if (alive.expired() || sweeps_ >= sweepsWanted)
            return false;
        for (size_t i = 0; i < sum_.size(); ++i)
            sum_[i] += sweep.point[i];
        ++sweeps_;
        log(formatText("Sweep %d measured.", sweeps_));
        // A running Analog measurement keeps the link busy, so the run ends
        // with the last sweep, as a recipe's last sweep ends it (the
        // document stops it before a new sweep begins), and timer 40
        // evaluates.
        return sweeps_ == sweepsWanted;
    };
    phase_ = Phase::Measuring;
    if (SensorWindow* w = doc_.neighbours().window)
        w->StartStopMeasurement(true);
    rearm();
}

void AutoMassCalibrationRun::finish()
{
    doc_.AnalogSweepEnded = nullptr;
    for (float& v : sum_)
        v /= float(sweepsWanted);
    const int maximum = doc_.SensorTypeCopy.maximumMass;
    const int points = std::min(20 * int(doc_.SensorTypeCopy.sweepBlocks), STRUCT_Data_Analog::Points);
    const AutoMassSearch found = searchMassPeaks(sum_.data(), points, dacTableOf(doc_.calibration), choice_);
    log(formatText("Noise level %.3e A.", found.noiseLevel));
    for (const AutoMassPoint& p : found.points) {
        addCalibrationPoint(doc_.calibration, doc_.calibrationSetCount, p.mass, p.dac);
        log(formatText("Point set: amu=%d DAC=%d", p.mass, p.dac));
        if (GraphView* v = doc_.neighbours().view)
            v->UpdateAllViews();
    }
    if (found.rangeOverMass != 0) {
        const QString text = rangeOverText(found.rangeOverMass, maximum);
        log(text.toLatin1());
        // The plant learns of it before the operator's box.
        if (PlcLink* plc = doc_.neighbours().plc)
            plc->SetSensorStatus(doc_.SensorNo(), kMassCalibErrorAlarm, 1, 0);
        end(Outcome::RangeOver);
        if (SensorWindow* w = doc_.neighbours().window)
            w->MessageBox(text, QString(), BoxOk | BoxIconExclamation);
        return;
    }
    const bool sent = doc_.SendCalibrationData();
    log(sent ? "Calibration data sent." : "Calibration data not accepted by the sensor.");
    end(sent ? Outcome::Sent : Outcome::SendFailed);
}

void AutoMassCalibrationRun::end(Outcome outcome)
{
    doc_.AnalogSweepEnded = nullptr;
    phase_ = Phase::Idle;
    outcome_ = outcome;
}

} // namespace ztx
