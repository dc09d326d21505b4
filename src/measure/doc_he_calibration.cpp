// The He sensitivity calibration of a Trend run: the scheduler that starts
// a pass at a start hour, the stepping of the SEM setting towards the day's
// targeted He current, and the pass end with its retrials and its entry.
#include "measure/pendrix_doc.h"

#include "measure/he_calibration.h"
#include "measure/measure_codes.h"
#include "measure/run_timers.h"
#include "platform/clock.h"
#include "protocol/sensor_commands.h"
#include "settings/connection_rules.h"
#include "settings/he_proof_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ztx;

namespace {

const QString kPassEndCaption = QStringLiteral("Stops He sensitivity calibration processing");

struct LocalDay
{
    qint64 minute = std::numeric_limits<qint64>::min();
    QByteArray date;
    int hour = 0;
};

// The local date text and hour of `now`. The scheduler asks on every Trend
// frame; the local time changes its date and hour only on a whole minute of
// the epoch (every zone's offset is whole minutes), so one conversion a
// minute does for every document of the thread.
const LocalDay& localDayOf(const CTime& now)
{
    static thread_local LocalDay day;
    const qint64 minute = now.GetTime() >= 0 ? now.GetTime() / 60 : -((-now.GetTime() + 59) / 60);
    if (minute != day.minute) {
        day.minute = minute;
        day.date = heDateText(now);
        day.hour = now.GetHour();
    }
    return day;
}

} // namespace

void CPendrixZTXDoc::AddHeCalibHistory(int result, const CTime& now)
{
    HeCalibHistoryEntry e;
    stampHeEntry(e, now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond());
    e.initialCurrent = HeInitialCurrent;
    e.targetCurrent = HeTargetCurrent;
    // The setting in force, as kilovolts below zero.
    e.semVoltage = -float(GetSemVoltage()) / 1000.0f;
    setHeResult(e, heCalibResultText(result, HeCorrected != 0));
    AddHeCalibHistory(e);
}

void CPendrixZTXDoc::AddHeCalibHistory(int result)
{
    AddHeCalibHistory(result, CTime::GetCurrentTime());
}

int CPendrixZTXDoc::HeRangeCorrected(int setting, bool* corrected)
{
    const std::optional<int> pulled =
        heRangeCorrection(setting, {SensorTypeCopy.semLowPosition, SensorTypeCopy.semHighPosition}, HeHistory,
                          kvToSettingFactor(SensorTypeCopy.kind));
    if (corrected)
        *corrected = pulled.has_value();
    if (!pulled)
        return setting;
    HeCorrected = 1;
    return *pulled;
}

void CPendrixZTXDoc::ResetHePassForStart(const CTime& now)
{
    HeDirection = 0;
    HeStep = 0;
    HeRetries = 0;
    HeCalibNow = 0;
    // A start hour equal to this hour starts a pass on the first frames;
    // a stored 0 becomes 23, so hour 23 waits for the next day.
    HeCalibLastHour = HeCalibLastHour == 0 ? 23 : now.GetHour() - 1;
}

void CPendrixZTXDoc::EndHePassForClose()
{
    if (measureMode != MeasureTrend || !SemAdjFlag || HeCalibState != 1)
        return;
    AddHeCalibHistory(1);
    HeCalibState = 2;
    window().KillTimer(IDT_SEMADJ_STATE);
    window().CloseSemAdjStateWindow();
}

void CPendrixZTXDoc::StepHeCalibSemVoltage(int& period)
{
    const double target = double(HeTargetCurrent);
    const bool kind2 = SensorTypeCopy.kind == 2;
    const HeSemRange range{SensorTypeCopy.semLowPosition, SensorTypeCopy.semHighPosition};
    const double measured = double(HeCurrentValue);
    bool corrected = false;
    semHv = HeRangeCorrected(semHv, &corrected);
    if (corrected)
        HeRetries = 3;
    HeCandidateSemSetting = semHv;
    if (target == measured) {
        EndHeCalibPass(period, 0);
        return;
    }
    HeDirection = heDirection(target, measured);
    if (heTargetCrossed(double(HePrevValue), measured, target)) {
        if (!(std::fabs(measured - target) < std::fabs(double(HePrevValue) - target))) {
            HeCurrentValue = HePrevValue;
            HeCandidateSemSetting = HePrevSemSetting;
        }
        EndHeCalibPass(period, 1);
        return;
    }
    semHv = HeRangeCorrected(semHv);
    const std::optional<int> next = heNextSetting(kind2, HeDirection, semHv, range, target, measured);
    if (!next) {
        EndHeCalibPass(period, HeDirection == 1 ? 2 : 3);
        return;
    }
    semHv = *next;
    commands().SendCommand(command::semSetting(semHv, kind2), QStringLiteral("SEM voltage setting"));
    period = HeSettleMs + 2000;
    HePrevValue = HeCurrentValue;
    HePrevSemSetting = HeCandidateSemSetting;
}

void CPendrixZTXDoc::EndHeCalibPass(int& period, int reason)
{
    const bool kind2 = SensorTypeCopy.kind == 2;
    const int saved = SavedSemSetting;
    const int candidate = HeCandidateSemSetting;
    const auto send = [&] {
        commands().SendCommand(command::semSetting(semHv, kind2), QStringLiteral("SEM voltage setting"));
        period = HeSettleMs + 2000;
    };
    if (heRetrialDue(kind2, candidate, saved, HeRetries)) {
        AddHeCalibHistory(3);
        bool corrected = false;
        semHv = HeRangeCorrected(saved, &corrected);
        if (corrected)
            HeRetries = 2;
        send();
        ++HeRetries;
        HeStep = 2;
        return;
    }
    window().KillTimer(IDT_SEMADJ_STATE);
    window().CloseSemAdjStateWindow();
    int result = 0;
    if (reason == 1) {
        semHv = HeRangeCorrected(candidate);
        send();
    } else if (reason == 2 || reason == 3) {
        QString text = reason == 2 ? QStringLiteral("Higher limit of SEM voltage is reached before approaching the "
                                                    "targeted SEM voltage value. \nStop He sensitivity calibration "
                                                    "processing.\n")
                                   : QStringLiteral("Lower limit of SEM voltage is reached before approaching the "
                                                    "targeted SEM voltage value. \nStop He sensitivity calibration "
                                                    "processing.\n");
        if (candidate == saved) {
            mainFrame().MessageBox(text, kPassEndCaption, BoxOk | BoxIconExclamation);
            result = 2;
        } else {
            text += QStringLiteral("Press the [OK] button to update the SEM voltage to the current value.\n"
                                   "Press the [Cancel] button to resume the SEM voltage to that before He "
                                   "sensitivity calibration.");
            if (mainFrame().MessageBox(text, kPassEndCaption, BoxOkCancel | BoxIconExclamation) == AnswerCancel) {
                semHv = HeRangeCorrected(saved);
                send();
                result = 2;
            } else {
                result = 1;
            }
        }
    }
    AddHeCalibHistory(result);
    HeCalibState = 2;
}

void CPendrixZTXDoc::ScheduleHeCalibration(float heValue)
{
    if (measureMode != MeasureTrend || !SemAdjFlag)
        return;
    const CTime now = CTime::GetCurrentTime();
    int period = int(std::clamp<qint64>(TrendPeriodMs(), 1, 0x7FFFFFFF));
    const int pollPeriod = period;
    if (sensorNo >= 1 && sensorNo <= kSensors) {
        QByteArray& currentDate = app_.sensorState[size_t(sensorNo)].HeTargetDate;
        const QByteArray& today = localDayOf(now).date;
        if (today != currentDate) {
            // A pass underway is dropped without an entry; its state window
            // stays until the next pass ends.
            currentDate = today;
            HeCalibState = 0;
            int days = heElapsedDays(HeSetDate, currentDate);
            if (days == 0)
                window().MessageBox(QStringLiteral("The number of elapsed days is not correct. Set the number of "
                                                   "elapsed days at 1."),
                                    QStringLiteral("Fault of the number of elapsed days"), BoxOk | BoxIconExclamation);
            else if (days < 0)
                window().MessageBox(QStringLiteral("The date on which the initial set current was set is later than "
                                                   "the current date. \nSet the number of elapsed days at 1."),
                                    QStringLiteral("Fault of date"), BoxOk | BoxIconExclamation);
            if (days <= 0)
                days = 1;
            HeElapsedDays = days;
            HeTargetCurrent = heTargetCurrent(HeInitialCurrent, days);
        }
    }
    if (HeCalibState == 1) {
        if (HeStep >= 3) {
            HeCurrentValue = heValue;
            StepHeCalibSemVoltage(period);
        } else if (HeStep == 2) {
            HeInitValue = HePrevValue = heValue;
            HeCurrentValue = 0;
            SavedSemSetting = HePrevSemSetting = HeCandidateSemSetting = semHv;
            HeCorrected = 0;
            window().ShowSemAdjStateWindow();
            window().SetTimer(IDT_SEMADJ_STATE, kSemAdjStateMs);
            HeStep = 3;
        } else {
            ++HeStep;
        }
    } else if (HeCalibState == 2) {
        window().KillTimer(IDT_SEMADJ_STATE);
        window().CloseSemAdjStateWindow();
    }
    if (HeCalibState != 1) {
        const int hour = localDayOf(now).hour;
        bool start = false;
        if (HeCalibNow) {
            HeCalibNow = 0;
            start = true;
        } else {
            for (const qint32 h : SemAdjTime)
                if (h == hour && hour != HeCalibLastHour) {
                    start = true;
                    break;
                }
        }
        if (start) {
            HeCalibLastHour = hour;
            HeCalibState = 1;
            HeStep = 1;
            HeRetries = 0;
        }
    }
    if (period != pollPeriod) {
        window().KillTimer(IDT_TREND);
        window().SetTimer(IDT_TREND, period);
    }
}
