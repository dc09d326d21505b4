// Helpers of the connection tests: an application state with two sensor
// types and a Trend recipe, the in-process simulator with the link on free
// ports, and recording stand-ins for the windows and the plant parts.
#pragma once

#if __has_include("sensorsim/sensor_simulator.h")

#include "common/temp_home.h"
#include "sensorlink/link_test_support.h"

#include "connection/sensor_connection.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "sensorlink/sensor_link.h"
#include "sensorsim/sensor_simulator.h"
#include "settings/app_state.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace connecttest {

// The sensor window as the connection and the command layer see it.
class RecordingWindow : public ztx::SensorWindow
{
public:
    QStringList calls;
    std::vector<std::pair<QString, QString>> boxes;

    void SetTpSetpointLamp(int state) override { calls << QStringLiteral("SetTpSetpointLamp %1").arg(state); }
    void SetTpInterlockLamp(int state) override { calls << QStringLiteral("SetTpInterlockLamp %1").arg(state); }
    void SetRecipeModeButtons() override { calls << "SetRecipeModeButtons"; }
    void ApplyLocalRemoteMode(int remote, int tpArg) override
    {
        calls << QStringLiteral("ApplyLocalRemoteMode %1 %2").arg(remote).arg(tpArg);
    }
    void ShowChildMessage(const QString& text) override { calls << "ShowChildMessage " + text; }
    void CloseChildMessage() override { calls << "CloseChildMessage"; }
    int MessageBox(const QString& text, const QString& caption, int) override
    {
        boxes.emplace_back(text, caption);
        return ztx::AnswerOk;
    }
    void SetTitle(const QString& title) override { calls << "SetTitle " + title; }
};

class RecordingPlc : public ztx::PlcLink
{
public:
    std::vector<std::array<int, 4>> statuses;
    std::function<void()> onStatus;
    void SetSensorStatus(int sensor, int type, int on, int extra) override
    {
        statuses.push_back({sensor, type, on, extra});
        if (onStatus)
            onStatus();
    }
};

class RecordingServices : public ztx::ConnectionServices
{
public:
    QStringList calls;
    std::vector<std::pair<QString, QString>> boxes;
    std::vector<std::unique_ptr<RecordingWindow>> windows;
    RecordingPlc plc;
    bool windowFails = false;
    bool refuseAnalogStart = false;

    void ShowConnectingMessage(int n) override { calls << QStringLiteral("ShowConnectingMessage %1").arg(n); }
    void CloseConnectingMessage() override { calls << "CloseConnectingMessage"; }
    int MessageBox(const QString& text, const QString& caption, int) override
    {
        boxes.emplace_back(text, caption);
        return ztx::AnswerOk;
    }
    bool OpenSensorWindow(CPendrixZTXDoc& doc, ztx::DocumentNeighbours& neighbours) override
    {
        calls << QStringLiteral("OpenSensorWindow %1").arg(doc.SensorNo());
        if (windowFails)
            return false;
        windows.push_back(std::make_unique<RecordingWindow>());
        neighbours.window = windows.back().get();
        return true;
    }
    void ActivateSensorWindow(CPendrixZTXDoc& doc) override
    {
        calls << QStringLiteral("ActivateSensorWindow %1").arg(doc.SensorNo());
    }
    void CloseSensorWindow(CPendrixZTXDoc& doc) override
    {
        calls << QStringLiteral("CloseSensorWindow %1").arg(doc.SensorNo());
    }
    void SetYScaleButtons(CPendrixZTXDoc&) override { calls << "SetYScaleButtons"; }
    void LayoutOnlyGraph() override { calls << "LayoutOnlyGraph"; }
    int OpenHostPort(int port, int baud, int mode) override
    {
        calls << QStringLiteral("OpenHostPort %1 %2 %3").arg(port).arg(baud).arg(mode);
        return 1;
    }
    void StartPlcInitThread() override { calls << "StartPlcInitThread"; }
    void SetAnalogOut2(bool zero, bool do0, bool do1, int level) override
    {
        calls << QStringLiteral("SetAnalogOut2 %1 %2 %3 %4").arg(zero).arg(do0).arg(do1).arg(level);
    }
    ztx::DocumentNeighbours PlantNeighbours(int) override
    {
        ztx::DocumentNeighbours n;
        n.plc = &plc;
        return n;
    }
    bool CheckAnalogOutputStart(CPendrixZTXDoc&) override { return !refuseAnalogStart; }
    void ResetMeasuringState(CPendrixZTXDoc&) override { calls << "ResetMeasuringState"; }
    void HostSetSensorUnit(int n, int code) override
    {
        calls << QStringLiteral("HostSetSensorUnit %1 %2").arg(n).arg(code);
    }
    void HostSetSensorMasses(int n, const std::array<int, 20>& masses) override
    {
        QStringList m;
        for (int v : masses)
            m << QString::number(v);
        calls << QStringLiteral("HostSetSensorMasses %1 ").arg(n) + m.join(',');
    }
};

// Sensor-type rows: 0 a PDW head of kind 1, 1 the same head of kind 2;
// both read their DAC table in the row form (family 1) up to mass 100.
inline void addSensorTypes(ztx::AppState& app)
{
    const char* rows[] = {
        "PDW101,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,61,10,100,1",
        "PDW101K,2,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,61,10,100,1",
    };
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(ztx::parseSensorTypeLine(rows[i], app.sensorTypes.rows[size_t(i)]));
    app.sensorTypes.count = 2;
}

// A Trend recipe of sensor type `type` on masses 4, 28 and 44 at speed 2.
inline ztx::RecipeRecord& putTrendRecipe(ztx::AppState& app, int slot, int type)
{
    ztx::RecipeRecord& r = app.recipes[slot];
    r = ztx::RecipeRecord{};
    r.setName("trend");
    r.mode = ztx::MeasureTrend;
    r.sensorType = qint8(type);
    r.speedIndex = 2;
    r.ionizationVoltage = 70;
    const int masses[] = {4, 28, 44};
    for (int i = 0; i < 3; ++i) {
        r.channelMass[i] = qint16(masses[i]);
        r.channelOn[i] = 1;
    }
    return r;
}

class ConnectFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addSensorTypes(*app_);
        putTrendRecipe(*app_, 3, 0);
        settings_.qLogFlag = false;
        link_ = std::make_unique<ztx::SensorLink>(settings_);
        connections_ = std::make_unique<ztx::SensorConnections>(*app_, *link_, services_);
        connections_->setCommandPause([](int) {});
    }
    void TearDown() override
    {
        connections_.reset();
        link_.reset();
        if (simulator_)
            simulator_->stop();
    }

    // Sensor n of sensor-type row `type`, SEM collector at 150, first
    // filament, automatic amplification, emission index 1.
    void configureSensor(int n, int type)
    {
        ztx::SensorSettings& s = app_->sensorSettings[size_t(n)];
        s = ztx::defaultSensorSettings(n, *app_);
        s.Type = type;
        s.SEMHV = 150;
        s.Collector = 0;
        s.Filament = 0;
        s.AmpRange = 0;
        s.EmissionCurrentOTH = 1;
        s.LastRecipeOfKind[0] = 3;
        app_->Address[size_t(n)].activeAddress = linktest::kLoopback;
        app_->sensorState[size_t(n)].HeTargetDate = "2024/03/15";
    }

    void startSimulator(QList<int> sensors, const std::function<void(ztx::sim::SimulatorOptions&)>& adjust = {})
    {
        ztx::sim::SimulatorOptions options;
        options.sensors = sensors;
        options.remotePortBase = settings_.remotePortBase;
        options.localPortBase = settings_.localPortBase;
        if (adjust)
            adjust(options);
        simulator_ = std::make_unique<ztx::sim::SensorSimulator>(options);
        QString error;
        ASSERT_TRUE(simulator_->start(&error)) << error.toStdString();
    }

    void onSensor(int n, const std::function<void(ztx::sim::SimulatedSensor&)>& change)
    {
        ASSERT_TRUE(simulator_->withSensor(n, change));
    }

    std::vector<QByteArray> received(int n) const
    {
        const QList<QByteArray> texts = simulator_->receivedTexts(n);
        return {texts.begin(), texts.end()};
    }

    TempHome home_;
    ztx::ManualClock clock_{ztx::CTime(2024, 3, 15, 9, 0, 0)};
    ztx::ScopedClockOverride useClock_{clock_};
    std::unique_ptr<ztx::AppState> app_ = std::make_unique<ztx::AppState>();
    ztx::SensorLinkSettings settings_ = linktest::fastSettings(20, 3);
    RecordingServices services_;
    std::unique_ptr<ztx::SensorLink> link_;
    std::unique_ptr<ztx::SensorConnections> connections_;
    std::unique_ptr<ztx::sim::SensorSimulator> simulator_;
};

inline std::vector<QByteArray> texts(std::initializer_list<const char*> items)
{
    std::vector<QByteArray> out;
    for (const char* i : items)
        out.emplace_back(i);
    return out;
}

} // namespace connecttest

#endif
