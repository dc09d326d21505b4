// The document's side of the plant: automatic start and stop by the gauge,
// the SEM interlock, the PLC's requests and the external inputs.
#include "document_fakes.h"

#include "platform/clock.h"
#include "protocol/measure_reply.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ztx;

namespace {

class PlantFakes : public RecordingNeighbours
{
public:
    PlcLink::OnOffRequests requests;
    bool di0 = false, di1 = false;
    OnOffRequests ReadOnOffRequests(int) override { return requests; }
    void WritePlcLog(int, const QByteArray& text) override { note("plclog " + text.toStdString()); }
    bool InputDiBit(int bit) override { return bit == 0 ? di0 : di1; }
    void SwitchFilament(bool on, bool) override { note(on ? "filament on" : "filament off"); }
    void ShowStopNotice(const QString& text, const QString& caption) override
    {
        note("notice " + text.toStdString() + " | " + caption.toStdString());
    }
};

class PlantTest : public ::testing::Test
{
protected:
    PlantTest() : clock(CTime(1700000000)), useClock(clock), app(std::make_unique<AppState>())
    {
        setUpApp(*app);
        doc = std::make_unique<CPendrixZTXDoc>(*app, fakes.all());
        doc->AttachSensor(3, 0);
    }
    ManualClock clock;
    ScopedClockOverride useClock;
    std::unique_ptr<AppState> app;
    PlantFakes fakes;
    std::unique_ptr<CPendrixZTXDoc> doc;
};

} // namespace

TEST_F(PlantTest, GaugePressureStartsAndStopsAfterTheDelay)
{
    app->AutoMesFlag = 1;
    AnalogInputAutoSetting& a = doc->AnalogInputAuto;
    a.RemotePress = 5e-3f;
    a.RemotePressEnd = 1e-2f;
    a.MesDelayTime = 5;
    doc->gaugeType = 0;
    doc->OnTotalPressure(1e-3f);
    clock.advance(4000);
    doc->OnTotalPressure(1e-3f);
    EXPECT_EQ(fakes.count("start"), 0);
    clock.advance(1000);
    doc->OnTotalPressure(1e-3f);
    EXPECT_EQ(fakes.count("start"), 1);

    doc->Measuring = 1;
    doc->OnTotalPressure(2e-2f);
    clock.advance(3000);
    doc->OnTotalPressure(6e-3f); // back below the end: the delay starts again
    clock.advance(3000);
    doc->OnTotalPressure(2e-2f);
    EXPECT_EQ(fakes.count("stop"), 0);
    clock.advance(5000);
    doc->OnTotalPressure(2e-2f);
    EXPECT_EQ(fakes.count("stop"), 1);

    app->PlcFlag = 1; // the PLC owns the start then
    doc->Measuring = 0;
    doc->OnTotalPressure(1e-3f);
    clock.advance(6000);
    doc->OnTotalPressure(1e-3f);
    EXPECT_EQ(fakes.count("start"), 1);
}

TEST_F(PlantTest, AVkdrGaugeStartsByThePairOfItsRangeCode)
{
    app->AutoMesFlag = 1;
    AnalogInputAutoSetting& a = doc->AnalogInputAuto;
    a.RemotePressVKDR = {50, 500, 5000, 50000};
    a.MesDelayTime = 0;
    doc->gaugeType = 5;
    struct Row
    {
        int range;
        float pressure;
        int starts;
    };
    // Below the 100D start (5000 Pa) but above the 1D one (50 Pa).
    const Row rows[] = {{100, 4000.0f, 1}, {1, 4000.0f, 0}, {7, 4000.0f, 0}, {1000, 40000.0f, 1}};
    for (const Row& r : rows) {
        fakes.journal.clear();
        doc->AnalogInput.ch[0].PRange = r.range;
        doc->OnTotalPressure(r.pressure);
        EXPECT_EQ(fakes.count("start"), r.starts) << r.range;
    }
}

TEST_F(PlantTest, WhileTheDigitalStartInputIsHeldTheGaugeDoesNotStopTheRun)
{
    app->AutoMesFlag = 1;
    doc->RemoteMode = 1;
    AnalogInputAutoSetting& a = doc->AnalogInputAuto;
    a.RemotePress = 5e-3f;
    a.RemotePressEnd = 1e-2f;
    a.MesDelayTime = 5;
    fakes.di0 = fakes.di1 = true;
    doc->FilamentOn = 1;
    doc->CheckExternalStartStop();
    EXPECT_EQ(fakes.count("start"), 1);
    doc->Measuring = 1;
    for (int i = 0; i < 3; ++i) {
        doc->OnTotalPressure(2e-2f);
        clock.advance(6000);
        doc->CheckExternalStartStop();
    }
    EXPECT_EQ(fakes.count("stop"), 0);
    // Released: the input stops its run; held no more, the gauge acts again.
    fakes.di1 = false;
    doc->CheckExternalStartStop();
    EXPECT_EQ(fakes.count("stop"), 1);
    doc->OnTotalPressure(2e-2f);
    clock.advance(6000);
    doc->OnTotalPressure(2e-2f);
    EXPECT_EQ(fakes.count("stop"), 2);
}

TEST_F(PlantTest, SemInterlockStopsTheMeasurement)
{
    doc->semInterlock = 1;
    doc->semInterlockPressure = 1e-2f;
    doc->collector = 0;
    doc->Measuring = 1;
    EXPECT_FALSE(doc->CheckSemInterlock(5e-3));
    EXPECT_TRUE(doc->CheckSemInterlock(2e-2));
    EXPECT_EQ(fakes.count("stop"), 1);
    EXPECT_EQ(fakes.count("notice Over SEM interlock value. Stop measurement. | SEM interlock Sensor3"), 1);
    doc->collector = 1; // the Faraday cup needs no interlock
    EXPECT_FALSE(doc->CheckSemInterlock(2e-2));
}

TEST_F(PlantTest, PlcRequestsActOnTheirEdges)
{
    app->PlcFlag = 1;
    app->SensorConnected[3] = 1;
    doc->measureMode = MeasureTrend;
    doc->RemoteMode = 1;
    // The edges the link reports, the run state, what is logged and done.
    struct Step
    {
        PlcLink::OnOffRequests edges;
        int measuring;
        const char* logged;
        const char* done;
    };
    PlcLink::OnOffRequests mesOn, mesOff, filOn, filOff, none;
    mesOn.measurementOn = true;
    mesOff.measurementOff = true;
    filOn.filamentOn = true;
    filOff.filamentOff = true;
    const Step steps[] = {
        {mesOn, 0, "plclog MES ON", "start"},
        {mesOn, 1, nullptr, nullptr}, // already measuring
        {none, 1, nullptr, nullptr},
        {filOn, 1, "plclog FIL ON", "filament on"},
        {filOff, 0, nullptr, nullptr}, // the filament goes off only during a run
        {filOff, 1, "plclog FIL OFF", "filament off"},
        {mesOff, 1, "plclog MES OFF", "stop"},
        {mesOff, 0, nullptr, nullptr},
    };
    for (const Step& s : steps) {
        fakes.journal.clear();
        fakes.requests = s.edges;
        doc->Measuring = s.measuring;
        doc->AutoMeasureFilamentControl();
        const auto logged = fakes.withPrefix("plclog");
        if (s.logged)
            EXPECT_EQ(logged, std::vector<std::string>{s.logged});
        else
            EXPECT_TRUE(logged.empty());
        const int acted =
            fakes.count("start") + fakes.count("stop") + fakes.count("filament on") + fakes.count("filament off");
        EXPECT_EQ(acted, s.done ? 1 : 0);
        if (s.done) {
            EXPECT_EQ(fakes.count(s.done), 1);
        }
    }
    EXPECT_EQ(doc->RequestTimeText, "0:00:00");
    // An external run keeps the filament to itself.
    fakes.journal.clear();
    doc->ExternalRun = 1;
    fakes.requests = filOn;
    doc->AutoMeasureFilamentControl();
    EXPECT_TRUE(fakes.withPrefix("plclog").empty());
}

TEST_F(PlantTest, ExternalInputsStartStopAndDriveTheFilament)
{
    fakes.di1 = true;
    fakes.di0 = true;
    doc->CheckExternalStartStop();
    EXPECT_EQ(fakes.journal, (std::vector<std::string>{"filament on", "start"}));
    fakes.journal.clear();
    doc->Measuring = 1;
    doc->FilamentOn = 1;
    fakes.di1 = false;
    fakes.di0 = false;
    doc->CheckExternalStartStop();
    EXPECT_EQ(fakes.journal, (std::vector<std::string>{"stop", "filament off"}));
}
