// Calibration runs of a document against the simulated sensor, the way the
// main frame hands the replies over: both variants through phases 0 to 40
// to their end, the commands the sensor receives, the ADJUST logs byte for
// byte, and the report to the operator or to the PLC.
#include "document_fakes.h"

#include "measure/sem_calibration.h"
#include "platform/clock.h"
#include "platform/program_folder.h"
#include "protocol/number_codes.h"
#include "protocol/sensor_frame.h"
#include "sensorsim/scenario.h"
#include "sensorsim/simulated_sensor.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

// The neighbours a calibration's end reaches, journalled beside the rest.
class CalibNeighbours : public RecordingNeighbours
{
public:
    int startWord = 0;
    std::function<void()> onStartWordRead;
    int startWordReads = 0;

    void WriteCalibStatusWord(int, int value) override { note("plc calib " + std::to_string(value)); }
    void SetSensorStatus(int, int type, int on, int) override
    {
        note("plc status " + std::to_string(type) + " " + std::to_string(on));
    }
    int ReadCalibStartWord(int) override
    {
        ++startWordReads;
        if (onStartWordRead)
            onStartWordRead();
        return startWord;
    }
    void ShowMainMessage(const QString& text) override { note("main message " + text.toStdString()); }
    void CloseMainMessage() override { note("main message closed"); }
    void ShowCalibrationEnd(bool success) override { note(success ? "end dialog ok" : "end dialog failed"); }
    void UpdateAllViews() override { note("views"); }
};

constexpr double kTotalPressure = 1e-4; // Pa, what the sensor reports

struct CalibRig
{
    ManualClock clock{CTime(2026, 12, 28, 7, 0, 0), 1000};
    ScopedClockOverride useClock{clock};
    QTemporaryDir home;
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    sim::SimulatedSensor sensor{3};
    qint64 now = 0;
    CalibNeighbours fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::vector<QByteArray> sent; // what the sensor received, in order

    explicit CalibRig(int typeRow = 1, int kind = 1)
    {
        qputenv("ZTX_HOME", home.path().toLocal8Bit());
        setUpApp(*app);
        // Type row 1 is one of the rows the FC check covers.
        app->sensorTypes.rows[1] = app->sensorTypes.rows[0];
        app->sensorTypes.rows[1].kind = kind;
        app->sensorTypes.rows[1].semHighPosition = kind == 2 ? 1000 : 100;
        app->sensorTypes.count = 2;
        app->sensorSettings[3].SEMHV = 100;
        sensor.model().noise = 0.0;
        fakes.onCommand = [this](const QByteArray& text) {
            sent.push_back(text);
            // As a datagram, so the script's refusals apply.
            const QByteArray reply = sensor.receive(SensorCommandFrame::build(3, text), now).datagrams.join();
            return SensorReplyFrame::isAck(reply.constData(), reply.size(), 3) ? 1 : 0;
        };
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, typeRow);
        script("total-pressure 1e-4");
    }
    ~CalibRig() { qunsetenv("ZTX_HOME"); }

    void script(const char* line)
    {
        QString error;
        const QList<QByteArray> words = QByteArray(line).split(' ');
        ASSERT_TRUE(sim::applySetting(sensor, words, now, &error)) << error.toStdString();
    }
    // The FC current the sensor reads at the calibration mass.
    double fcCurrent() { return sensor.model().fcSensitivity * sensor.physics().signalAt(28, now); }

    // The run as MES starts it: the collector on the FC, the store empty.
    void start(RecipeRecord r)
    {
        r.mode = MeasureCalibration;
        r.run.calibrationMass = 28;
        app->recipes[5] = r;
        doc->recipeNo = 5;
        ASSERT_EQ(doc->SetRecipe(), 1);
        for (const char* c : {"F1", "SE100", "SF", "ST"})
            fakes.onCommand(c);
        doc->semHv = 100;
        doc->SavedSemSetting = 100;
        doc->ResetMeasurementData();
        doc->Measuring = 1;
        fakes.journal.clear();
        sent.clear();
    }
    // Frames every second until the document stops the run (or goes).
    int runUntilStopped(int limit = 400)
    {
        for (int i = 0; i < limit; ++i) {
            const QByteArray frame = sensor.execute("RD", now).frame;
            const std::weak_ptr<const int> alive = doc->lifetime();
            doc->SetReceiveBuffer(frame, CTime::GetCurrentTime());
            EXPECT_EQ(doc->CheckMeasureReply(int(frame.size()), 0), 0);
            doc->OnReceiveData();
            if (alive.expired() || !doc || fakes.count("stop") > 0)
                return i + 1;
            now += 1000;
            clock.advance(1000);
        }
        return limit;
    }
    QByteArray file(const QString& name) const
    {
        QFile f(home.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::vector<QByteArray> sentWith(const char* prefix) const
    {
        std::vector<QByteArray> out;
        for (const QByteArray& s : sent)
            if (s.startsWith(prefix))
                out.push_back(s);
        return out;
    }
    semcal::LogStamp stamp() const
    {
        const CTime t = CTime::GetCurrentTime();
        return {t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(), t.GetMinute(), t.GetSecond()};
    }
};

RecipeRecord targetRecipe(float current, float pressure)
{
    RecipeRecord r = neutralRecipeRecord();
    r.run.calibrationMethod = 0;
    r.run.calibrationCurrent = current;
    r.run.calibrationPressure = pressure;
    return r;
}

RecipeRecord gainRecipe(int gain)
{
    RecipeRecord r = neutralRecipeRecord();
    r.run.calibrationMethod = 1;
    r.run.semGain = gain;
    r.run.semGainMass = 28;
    return r;
}

} // namespace

TEST(SemCalibrationRun, ByTargetCurrentStepsDownStoresTheFactorAndLogsTheRow)
{
    CalibRig rig;
    // At setting 100 the SEM reads 1.25 times the target: a few steps down.
    const float V = float(0.8 * rig.fcCurrent() * 1e5);
    rig.start(targetRecipe(V, 2e-4f));
    rig.runUntilStopped();
    CPendrixZTXDoc& d = *rig.doc;
    EXPECT_EQ(d.CalibPhase, 40);
    // The collector switched to the SEM with its high voltage on.
    ASSERT_GE(rig.sent.size(), 2u);
    EXPECT_EQ(rig.sent[0], "SS");
    EXPECT_EQ(rig.sent[1], "S1");
    const auto steps = rig.sentWith("SE");
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.front(), "SE099");
    EXPECT_EQ(d.semHv, 100 - int(steps.size()));
    // The last four values give the current, the recipe the pressure.
    const qint32 last = d.recordCount - 1;
    float w4 = 0;
    for (qint32 i = last - 3; i <= last; ++i)
        w4 += d.records[size_t(i)].values[0];
    w4 *= 0.25f;
    const float factor = 2e-4f / w4;
    const auto cd = rig.sentWith("CD1");
    ASSERT_EQ(cd.size(), 1u);
    EXPECT_EQ(cd[0], semSensitivityCommand(factor));
    EXPECT_NEAR(rig.sensor.state().semFactor, decodeSensitivityCommand(cd[0])->factor, 1.0);
    EXPECT_FLOAT_EQ(d.semConversion, factor);
    EXPECT_FLOAT_EQ(d.ActiveSensitivity, factor);
    EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensSEM1, 2e-4f);
    EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensSEM2, w4);
    EXPECT_EQ(rig.fakes.count("end dialog ok"), 1);
    EXPECT_EQ(rig.fakes.count("views"), 1);
    EXPECT_EQ(rig.file(QStringLiteral("ADJUST3.TXT")),
              semcal::targetLogHeader(0) + semcal::targetLogRow(rig.stamp(), 28, 2e-4f, V, d.GetSemVoltage()));
}

TEST(SemCalibrationRun, BySemGainStepsToTheGainAndLogsTheMeansOfBothPhases)
{
    CalibRig rig;
    rig.start(gainRecipe(80000)); // setting 100 gives 1e5
    rig.runUntilStopped();
    CPendrixZTXDoc& d = *rig.doc;
    const auto steps = rig.sentWith("SE");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "SE099");
    const double gain = d.SemMeanCurrent / d.FcMeanCurrent;
    EXPECT_GE(gain, 0.85 * 80000);
    EXPECT_LE(gain, 1.15 * 80000);
    EXPECT_FLOAT_EQ(d.SemMeanPressure, float(kTotalPressure));
    const auto cd = rig.sentWith("CD1");
    ASSERT_EQ(cd.size(), 1u);
    EXPECT_EQ(cd[0], semSensitivityCommand(d.SemMeanPressure / d.SemMeanCurrent));
    EXPECT_EQ(rig.fakes.count("end dialog ok"), 1);
    EXPECT_EQ(rig.file(QStringLiteral("ADJUST_BySEMGain3.TXT")),
              semcal::gainLogHeader(0)
                  + semcal::gainLogRow(rig.stamp(), 28, d.FcMeanCurrent, d.FcMeanPressure, d.SemMeanCurrent,
                                       d.SemMeanPressure, 80000, d.GetSemVoltage()));
    EXPECT_TRUE(rig.file(QStringLiteral("ADJUST3.TXT")).isEmpty());
}

TEST(SemCalibrationRun, AKindTwoHeadStepsByFiftyWithFourDigits)
{
    CalibRig rig(1, 2);
    // Far below the gain wanted: steps of 50 while twice away.
    rig.start(gainRecipe(1000000));
    rig.doc->semHv = 100;
    rig.runUntilStopped();
    const auto steps = rig.sentWith("SE");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), "SE0150");
}

TEST(SemCalibrationRun, TheSemAtItsLimitEndsInFailureAndSendsTheSavedSettingBack)
{
    CalibRig rig;
    rig.start(gainRecipe(1000000000)); // beyond what setting 100 (the maximum) gives
    rig.runUntilStopped();
    EXPECT_EQ(rig.fakes.count("end dialog failed"), 1);
    EXPECT_TRUE(rig.sentWith("CD1").empty());
    ASSERT_FALSE(rig.sent.empty());
    EXPECT_EQ(rig.sent.back(), "SE100");
    EXPECT_EQ(rig.fakes.count("cmd SE100 | SEM voltage setting"), 1);
    EXPECT_TRUE(rig.file(QStringLiteral("ADJUST_BySEMGain3.TXT")).isEmpty());
}

TEST(SemCalibrationRun, ALowFcSensitivityStopsWithThePlainBoxThenTheSem)
{
    CalibRig rig;
    rig.script("total-pressure 1"); // the ratio far below 1e-8
    rig.start(targetRecipe(1e-6f, 2e-4f));
    rig.runUntilStopped();
    EXPECT_EQ(rig.doc->CalibPhase, 10);
    EXPECT_EQ(rig.fakes.count("box Calibration stopped with fail. Low sensivity of FC. | "), 1);
    EXPECT_EQ(rig.fakes.countPrefix("end dialog"), 0);
    ASSERT_EQ(rig.sent.size(), 1u);
    EXPECT_EQ(rig.sent[0], "SS");
}

TEST(SemCalibrationRun, ARefusedFactorKeepsTheRowButEndsAsAFailure)
{
    CalibRig rig;
    rig.script("nak CD1*");
    const float V = float(0.8 * rig.fcCurrent() * 1e5);
    rig.start(targetRecipe(V, 2e-4f));
    rig.runUntilStopped();
    EXPECT_EQ(rig.sentWith("CD1").size(), 1u);
    EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensSEM1, 1e-5f);
    EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensSEM2, 1e-10f);
    EXPECT_FLOAT_EQ(rig.doc->semSensitivity.pressure, 2e-4f);
    EXPECT_EQ(rig.fakes.count("end dialog failed"), 1);
    EXPECT_FALSE(rig.file(QStringLiteral("ADJUST3.TXT")).isEmpty());
}

TEST(SemCalibrationRun, AFactorBelowOneIsNoCommandAndEndsAsTheSemFailure)
{
    CalibRig rig;
    const float V = float(0.8 * rig.fcCurrent() * 1e5);
    rig.start(targetRecipe(V, 1e-12f)); // a pressure that gives a factor below 1
    rig.runUntilStopped();
    EXPECT_TRUE(rig.sentWith("CD1").empty());
    EXPECT_EQ(rig.fakes.count("end dialog failed"), 1);
    EXPECT_EQ(rig.sent.back(), "SE100");
    EXPECT_FLOAT_EQ(rig.doc->semSensitivity.pressure, 1e-5f);
    EXPECT_TRUE(rig.file(QStringLiteral("ADJUST3.TXT")).isEmpty());
}

TEST(SemCalibrationPlc, SuccessWritesWordTwoAndClearsItWhenTheStartWordGoes)
{
    CalibRig rig;
    rig.app->PlcFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.fakes.startWord = 1;
    QTimer::singleShot(150, [&] { rig.fakes.startWord = 0; });
    rig.start(gainRecipe(80000));
    rig.doc->PlcCalibRequest = 3;
    rig.runUntilStopped();
    const auto& j = rig.fakes.journal;
    const auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(at("main message The calibration ended successfully."), at("plc calib 2"));
    EXPECT_LT(at("plc calib 2"), at("plc calib 0"));
    EXPECT_LT(at("plc calib 0"), at("main message closed"));
    EXPECT_LT(at("main message closed"), std::ptrdiff_t(j.size()));
    EXPECT_EQ(rig.fakes.countPrefix("plc status"), 0);
    EXPECT_GE(rig.fakes.startWordReads, 2); // polled, not read once
    EXPECT_EQ(rig.doc->PlcCalibStatus, 0);
    EXPECT_EQ(rig.doc->PlcCalibRequest, 4);
    EXPECT_EQ(rig.fakes.countPrefix("end dialog"), 0);
}

TEST(SemCalibrationPlc, FailureWithTheStartWordAlreadyZeroSetsAndClearsAtOnce)
{
    CalibRig rig;
    rig.app->AutoStartFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.start(gainRecipe(1000000000));
    rig.runUntilStopped();
    const auto& j = rig.fakes.journal;
    std::vector<std::string> plc;
    for (const auto& s : j)
        if (s.rfind("plc ", 0) == 0 || s.rfind("main message", 0) == 0)
            plc.push_back(s);
    const std::vector<std::string> expected = {
        "main message The calibration did not end normally.", "plc calib 3", "plc status 10 1", "plc calib 0",
        "plc status -1 0", "main message closed"};
    EXPECT_EQ(plc, expected);
    EXPECT_EQ(rig.fakes.startWordReads, 1);
    EXPECT_EQ(rig.sent.back(), "SE100");
}

namespace {

// A successful run that a PLC asked for, the start word still set.
void startPlcRun(CalibRig& rig)
{
    rig.app->PlcFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.fakes.startWord = 1;
    rig.start(gainRecipe(80000));
}

} // namespace

TEST(SemCalibrationPlc, TheDocumentGoingDuringTheWaitEndsItWithoutTouchingIt)
{
    CalibRig rig;
    startPlcRun(rig);
    rig.fakes.onStartWordRead = [&] {
        if (rig.fakes.startWordReads == 3)
            rig.doc.reset();
    };
    rig.runUntilStopped();
    EXPECT_EQ(rig.doc, nullptr);
    EXPECT_EQ(rig.fakes.count("plc calib 0"), 0);
    EXPECT_EQ(rig.fakes.startWordReads, 3);
}

TEST(SemCalibrationPlc, LeavingRemoteModeEndsTheWait)
{
    CalibRig rig;
    startPlcRun(rig);
    rig.fakes.onStartWordRead = [&] {
        if (rig.fakes.startWordReads == 2)
            rig.doc->RemoteMode = 0;
    };
    rig.runUntilStopped();
    EXPECT_EQ(rig.fakes.count("plc calib 0"), 1);
}

TEST(SemCalibrationRun, InTorrTheEarliestSuccessIsTheFifthSemFrameWithTheCurrentInTheUnit)
{
    CalibRig rig;
    rig.app->PressureUnit = 1;
    rig.doc->AttachSensor(3, 1);
    // Every reply carries the target current, whichever collector reads it.
    rig.script("current 28 1e-10");
    rig.start(targetRecipe(1e-10f, 7.5e-8f));
    rig.runUntilStopped();
    CPendrixZTXDoc& d = *rig.doc;
    // The record count has passed the frame that ended the run.
    EXPECT_EQ(d.recordCount - 1, d.CalibFirstSemRecord + 4);
    EXPECT_TRUE(rig.sentWith("SE").empty());
    const float current = 1e-10f * float(0.0075);
    EXPECT_FLOAT_EQ(rig.app->sensorSettings[3].SensSEM2, current);
    EXPECT_EQ(rig.sentWith("CD1").front(), semSensitivityCommand(7.5e-8f / current));
    EXPECT_EQ(rig.sentWith("CD1").front(), "CD11005");
    EXPECT_TRUE(rig.file(QStringLiteral("ADJUST3.TXT")).startsWith(semcal::targetLogHeader(1)));
}

TEST(SemCalibrationPlc, TheFcFailureTakesThePlcPathThenTheSem)
{
    CalibRig rig;
    rig.app->PlcFlag = 1;
    rig.doc->RemoteMode = 1;
    rig.script("total-pressure 1");
    rig.start(targetRecipe(1e-6f, 2e-4f));
    rig.runUntilStopped();
    std::vector<std::string> seen;
    for (const auto& s : rig.fakes.journal)
        if (s.rfind("plc ", 0) == 0 || s.rfind("main message", 0) == 0 || s.rfind("cmd ", 0) == 0
            || s.rfind("box ", 0) == 0)
            seen.push_back(s);
    const std::vector<std::string> expected = {
        "main message Calibration stopped with fail. Low sensivity of FC.", "plc calib 3", "plc status 10 1",
        "plc calib 0", "plc status -1 0", "main message closed", "cmd SS | コレクター選択"};
    EXPECT_EQ(seen, expected);
}
