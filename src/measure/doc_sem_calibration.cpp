// The SEM sensitivity calibration of a Calibration run: every frame goes
// through the shared intake and phases 0 to 30 (the FC check and the switch
// to the SEM), then the variant's SEM adjustment; a run that ends stores the
// factor in the sensor, writes its log row and reports to the operator or the
// PLC.
#include "measure/pendrix_doc.h"
#include "measure/sem_calibration.h"

#include "platform/program_folder.h"
#include "protocol/measure_reply.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_commands.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

using namespace ztx;

namespace {

float finiteValue(double v)
{
    return std::isfinite(v) ? float(v) : 0.0f;
}

const QString kSemSettingLabel = QStringLiteral("SEM voltage setting");
const QString kCollectorLabel = QString::fromUtf8("コレクター選択");
const QString kSuccessText = QStringLiteral("The calibration ended successfully.");
const QString kFailureText = QStringLiteral("The calibration did not end normally.");
const QString kFcFailureText = QStringLiteral("Calibration stopped with fail. Low sensivity of FC.");

// How often the end of a PLC-requested calibration reads the start word.
constexpr int kCalibStartPollMs = 50;

} // namespace

bool CPendrixZTXDoc::ProcessCalibrationFrame(bool byGain)
{
    TrendReply reply;
    const bool parsed = parseTrendReply(m_receive.constData(), m_receive.size(), &reply);
    commands().SetRequestPending(false);
    if (!parsed)
        return false;
    if (!AllocFrameRecord(2, false))
        return false;
    CZTXData& r = records[size_t(recordCount)];
    r.time = m_receiveTime.GetTime();
    const quint32 tick = GetTickCount();
    if (recordCount == 0) {
        ElapsedSpans[ZtxFileMain].restart(tick);
        CalibPhase = 0;
    }
    r.elapsed[ZtxFileMain] = ElapsedSpans[ZtxFileMain].elapsed(tick);
    r.values[0] = finiteValue(reply.values[0]);
    r.values[1] = TotalPressureOf(reply.tail.totalPressure);
    r.convCoefficient = ActiveSensitivity;
    TotalPressure = r.values[1];
    const double t = r.elapsed[ZtxFileMain];
    CalibEnd end = CalibEnd::None;
    switch (CalibPhase) {
    case 0: CalibPhase = 5; break;
    case 5:
        if (t >= 5.0) {
            CalibPhase = 10;
            CalibFrameCounter = 0;
        }
        break;
    case 10:
        if (++CalibFrameCounter == 5 && recordCount >= 4) {
            float current = 0, pressure = 0;
            for (qint32 i = recordCount - 4; i <= recordCount; ++i) {
                current += records[size_t(i)].values[0];
                pressure += records[size_t(i)].values[1];
            }
            FcMeanCurrent = current / 5.0f;
            FcMeanPressure = pressure / 5.0f;
            const double ratio = FcMeanPressure != 0.0f ? FcMeanCurrent / FcMeanPressure : 0.0;
            const int row = SensorType;
            const bool typed = row == 1 || row == 3 || row == 5 || row == 9;
            // Other sensors stay in this phase until the run is stopped.
            if (typed || HeadFamily == 3)
                end = ratio > (typed ? 1e-8 : 1e-7) ? CalibEnd::None : CalibEnd::FcFailure;
            if ((typed || HeadFamily == 3) && end == CalibEnd::None)
                CalibPhase = 20;
        }
        break;
    case 20:
        commands().SendCommand("SS", kCollectorLabel);
        SetSemHighVoltage(1);
        window().SetSemLamp(LampOn);
        CalibSwitchTime = t;
        CalibPhase = 30;
        break;
    case 30:
        if (t - CalibSwitchTime > 2.0) {
            CalibPhase = 40;
            CalibFrameCounter = 0;
            CalibFirstSemRecord = recordCount + 1;
        }
        break;
    case 40: end = byGain ? AdjustBySemGain() : AdjustToTargetCurrent(); break;
    default: break;
    }
    ++recordCount;
    if (end != CalibEnd::None)
        EndSemCalibration(end, byGain);
    return true;
}

CPendrixZTXDoc::CalibEnd CPendrixZTXDoc::AdjustToTargetCurrent()
{
    const double V = Recipe.run.calibrationCurrent;
    const auto lastValues = [this](int n) {
        std::vector<float> v;
        for (qint32 i = recordCount - (n - 1); i <= recordCount; ++i)
            v.push_back(records[size_t(i)].values[0]);
        return v;
    };
    CalibEnd end = CalibEnd::None;
    if (recordCount >= CalibFirstSemRecord + 4 && semcal::allInWindow(lastValues(5), V)) {
        const float w4 = semcal::mean(lastValues(4));
        const float pressure = Recipe.run.calibrationPressure;
        const float current = w4 * UnitFactor;
        SemCalibPair = {pressure, current};
        end = CalibEnd::Success;
    } else if (CalibFrameCounter >= 5 && recordCount >= 4) {
        const double W = semcal::mean(lastValues(5));
        const semcal::SemStep step = semcal::targetCurrentStep(SensorTypeCopy.kind, semHv,
                                                               SensorTypeCopy.semLowPosition,
                                                               SensorTypeCopy.semHighPosition, V, W);
        if (step.limit) {
            end = CalibEnd::SemLimit;
        } else {
            semHv = step.setting;
            // A refused setting was reported; the adjustment goes on with it.
            SendSemSetting();
            CalibFrameCounter = 0;
        }
    }
    ++CalibFrameCounter;
    return end;
}

CPendrixZTXDoc::CalibEnd CPendrixZTXDoc::AdjustBySemGain()
{
    if (++CalibFrameCounter != 5 || recordCount < 4)
        return CalibEnd::None;
    std::vector<float> ratios, currents, pressures;
    for (qint32 i = recordCount - 4; i <= recordCount; ++i) {
        const CZTXData& rec = records[size_t(i)];
        ratios.push_back(FcMeanCurrent != 0.0f ? rec.values[0] / FcMeanCurrent : 0.0f);
        currents.push_back(rec.values[0]);
        pressures.push_back(rec.values[1]);
    }
    const double g = Recipe.run.semGain;
    if (semcal::allInWindow(ratios, g)) {
        SemMeanCurrent = semcal::mean(currents);
        SemMeanPressure = semcal::mean(pressures);
        SemCalibPair = {SemMeanPressure, SemMeanCurrent * UnitFactor};
        return CalibEnd::Success;
    }
    const double E = semcal::mean(ratios);
    const semcal::SemStep step = semcal::gainStep(SensorTypeCopy.kind, semHv, SensorTypeCopy.semLowPosition,
                                                  SensorTypeCopy.semHighPosition, g, E);
    if (step.limit)
        return CalibEnd::SemLimit;
    semHv = step.setting;
    SendSemSetting();
    CalibFrameCounter = 0;
    return CalibEnd::None;
}

void CPendrixZTXDoc::SendSemSetting()
{
    commands().SendCommand(command::semSetting(semHv, SensorTypeCopy.kind == 2), kSemSettingLabel);
}

void CPendrixZTXDoc::EndSemCalibration(CalibEnd end, bool byGain)
{
    window().StartStopMeasurement(false);
    const std::weak_ptr<const int> alive = lifetime();
    if (end == CalibEnd::FcFailure) {
        if (!ReportCalibrationEnd(false, kFcFailureText, true))
            return;
        commands().SendCommand("SS", kCollectorLabel);
        return;
    }
    if (end == CalibEnd::Success) {
        const float factor = SemCalibPair.current != 0.0f ? SemCalibPair.pressure / SemCalibPair.current : 0.0f;
        const QByteArray factorCommand = semSensitivityCommand(factor);
        // A factor below 1 has no command form: the sensor cannot take it.
        if (!factorCommand.isEmpty()) {
            semSensitivity = SemCalibPair;
            semConversion = factor;
            ActiveSensitivity = factor;
            const bool stored = commands().SendCommand(factorCommand, QStringLiteral("Setting the SEM sensitivity factor"));
            if (alive.expired())
                return;
            if (stored) {
                SensorSettings& s = app_.sensorSettings[size_t(sensorNo)];
                s.SensSEM1 = SemCalibPair.pressure;
                s.SensSEM2 = SemCalibPair.current;
            }
            view().UpdateAllViews();
            byGain ? WriteSemCalibByGainLog() : WriteSemCalibLog();
            // The measured values stay, but a sensor that refused the
            // factor does not calibrate with it: the end is a failure.
            ReportCalibrationEnd(stored, stored ? kSuccessText : kFailureText, false);
            return;
        }
    }
    if (!ReportCalibrationEnd(false, kFailureText, false))
        return;
    semHv = SavedSemSetting;
    SendSemSetting();
}

bool CPendrixZTXDoc::ReportCalibrationEnd(bool success, const QString& text, bool fcFailure)
{
    const std::weak_ptr<const int> alive = lifetime();
    const int n = sensorNo;
    if (!((app_.PlcFlag || app_.AutoStartFlag) && RemoteMode)) {
        if (fcFailure)
            window().MessageBox(text, QString(), BoxOk);
        else
            window().ShowCalibrationEnd(success);
        return !alive.expired();
    }
    mainFrame().ShowMainMessage(text);
    const int status = success ? 2 : 3;
    plc().WriteCalibStatusWord(n, status);
    if (!success)
        plc().SetSensorStatus(n, 10, 1, 0);
    PlcCalibStatus = status;
    if (plc().ReadCalibStartWord(n) != 0 && RemoteMode) {
        // The PLC takes the result when it clears its start word; other
        // windows and sensors go on meanwhile. The wait ends as soon as the
        // document or its window goes or the sensor leaves Remote mode.
        const SensorWindow* windowAtStart = nb_.window;
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(kCalibStartPollMs);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (alive.expired() || nb_.window != windowAtStart || !RemoteMode || plc().ReadCalibStartWord(n) == 0)
                loop.quit();
        });
        poll.start();
        loop.exec();
        if (alive.expired())
            return false;
    }
    plc().WriteCalibStatusWord(n, 0);
    if (!success)
        plc().SetSensorStatus(n, -1, 0, 0);
    PlcCalibStatus = 0;
    if (PlcCalibRequest == 3)
        PlcCalibRequest = 4;
    mainFrame().CloseMainMessage();
    return true;
}

namespace {

semcal::LogStamp logStampNow()
{
    const CTime now = CTime::GetCurrentTime();
    return {now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond()};
}

} // namespace

int CPendrixZTXDoc::WriteSemCalibLog()
{
    const QString path = programFile(QStringLiteral("ADJUST%1.TXT").arg(sensorNo));
    semcal::appendLogRow(path, semcal::targetLogHeader(pressureUnit),
                         semcal::targetLogRow(logStampNow(), Recipe.run.calibrationMass,
                                              Recipe.run.calibrationPressure, Recipe.run.calibrationCurrent,
                                              GetSemVoltage()));
    return 1;
}

int CPendrixZTXDoc::WriteSemCalibByGainLog()
{
    const QString path = programFile(QStringLiteral("ADJUST_BySEMGain%1.TXT").arg(sensorNo));
    semcal::appendLogRow(path, semcal::gainLogHeader(pressureUnit),
                         semcal::gainLogRow(logStampNow(), Recipe.run.semGainMass, FcMeanCurrent, FcMeanPressure,
                                            SemMeanCurrent, SemMeanPressure, Recipe.run.semGain, GetSemVoltage()));
    return 1;
}
