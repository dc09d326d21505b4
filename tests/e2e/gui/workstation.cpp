#include "workstation.h"

#include "common/event_pump.h"

#include "sensorlink/link_test_support.h"

#include "platform/app_profile.h"
#include "platform/clock.h"
#include "settings/he_proof_settings.h"
#include "protocol/measure_reply.h"
#include "sensorlink/sensor_workers.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace ztx;

namespace e2e {

// ============================================================== services

HarnessConnectionServices::HarnessConnectionServices(Workstation& station)
    : WindowConnectionServices([&station] { return station.frame_.get(); }), station_(station)
{
    setDocumentMainFrame([&station]() -> MainFrame* { return station.frame_.get(); });
    setClose([&station](int n) {
        if (station.connections_)
            station.connections_->DisconnectSensor(n);
    });
}

bool HarnessConnectionServices::OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours)
{
    if (!WindowConnectionServices::OpenSensorWindow(doc, neighbours))
        return false;
    CChildFrame* window = sensorFrame(doc.SensorNo());
    RunControl& rc = *window->runControl();
    RunControl::Ports ports = rc.ports();
    station_.runFiles_ = std::make_unique<CountingRunFiles>(*ports.files, station_.options_.runFiles);
    ports.files = station_.runFiles_.get();
    rc.setPorts(ports);
    QObject::connect(&window->timers(), &TimerHost::timerArmed, window,
                     [&station = station_](int id, unsigned ms) { station.timerSets_.emplace_back(id, int(ms)); });
    return true;
}

DocumentNeighbours HarnessConnectionServices::PlantNeighbours(int /*n*/)
{
    DocumentNeighbours nb;
    nb.mainFrame = station_.frame_.get();
    nb.host = station_.options_.host;
    nb.edpms = station_.options_.edpms;
    nb.boards = station_.boards_.get();
    if (station_.plc_)
        nb.plc = station_.plc_.get();
    return nb;
}

void HarnessConnectionServices::SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    const auto event = connectionRowEvent(zeroChannels, do0Active, do1Active, statusLevel);
    if (station_.boards_ && event)
        station_.boards_->Version2Event(*event, station_.app_->SensorDocument[1]);
}

bool HarnessConnectionServices::CheckAnalogOutputStart(CPendrixZTXDoc& doc)
{
    return station_.boards_ ? station_.boards_->CheckAnalogOutputStart(doc) : true;
}

int HarnessConnectionServices::OpenHostPort(int port, int baudRate, int mode)
{
    return station_.options_.host ? station_.options_.host->Open(port, baudRate, mode) : 0;
}

void HarnessConnectionServices::HostSetSensorUnit(int n, int code)
{
    if (station_.options_.host)
        station_.options_.host->SetSensorUnit(n, code);
}

void HarnessConnectionServices::HostSetSensorMasses(int n, const std::array<int, 20>& masses)
{
    if (station_.options_.host)
        station_.options_.host->SetSensorMasses(n, masses);
}

bool DataReplyCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == messageEventType(WM_SENSOR_DATA)) {
        const auto& e = static_cast<const SensorMessageEvent&>(*event);
        const int n = e.sensor();
        const CPendrixZTXDoc* doc = n >= 1 && n <= 32 ? station_.app().SensorDocument[size_t(n)] : nullptr;
        if (doc) {
            const bool scan = doc->measureMode == MeasureScan;
            const qsizetype expected = measureReplyLength(doc->measureMode, scan ? doc->Recipe.scanFirstMass : 0,
                                                          scan ? doc->Recipe.scanLastMass : 0);
            const bool ok = e.lParam() != 0
                            && checkMeasureReply(e.reply().constData(), e.reply().size(), n, expected, nullptr) == 0;
            ++(ok ? good : failed)[size_t(n)];
        }
    }
    return QObject::eventFilter(watched, event);
}

// ============================================================== workstation

void connectSensorOne(CPendrixZTXApp& app)
{
    prepareSimulatorSensor(app, 1, 3);
    app.hooks.connectSensor(1);
}

void addSensorType(AppState& app)
{
    ASSERT_TRUE(addSimulatorSensorType(app));
}

Workstation::Workstation(Options options)
    : options_(std::move(options)),
      app_(std::make_unique<CPendrixZTXApp>()),
      frame_(std::make_unique<CMainFrame>(*app_))
{
    frame_->installEventFilter(&counter_);
    // The frame closes the sensor windows and shuts the link down as the
    // program's connections do.
    app_->hooks.closeSensorWindow = [this](int n) {
        if (connections_)
            connections_->DisconnectSensor(n);
    };
    app_->hooks.shutDownSensorLink = [this] {
        if (link_) {
            link_->workers().setReceiver(nullptr);
            link_->shutdown();
        }
    };
}

Workstation::~Workstation()
{
    app_->hooks.closeSensorWindow = nullptr;
    app_->hooks.shutDownSensorLink = nullptr;
    if (link_) {
        link_->workers().setReceiver(nullptr);
        link_->shutdown();
    }
    // The window closes before its document goes, as the connection's close
    // does it: no tick and no closing step reaches a document that is gone.
    // The main frame deletes it with the MDI area.
    if (CChildFrame* w = window())
        services_.CloseSensorWindow(w->document());
    connections_.reset();
    if (plc_)
        plc_->Stop();
    if (boards_)
        boards_->Exit();
    frame_.reset();
    link_.reset();
    if (simulator_)
        simulator_->stop();
}

ProfileInHome::ProfileInHome(const TempHome& home)
{
    // A test that chose a profile of its own keeps it.
    AppProfile& profile = AppProfile::instance();
    if (profile.filePath() != AppProfile::defaultFilePath())
        return;
    profile.setFilePath(home.file(QStringLiteral("profile.ini")));
    redirected_ = true;
}

ProfileInHome::~ProfileInHome()
{
    if (redirected_)
        AppProfile::instance().setFilePath(QString());
}

bool Workstation::start(QString* error)
{
    addSensorType(*app_);
    const int typeRow = options_.sensorTypeRow;
    if (typeRow > 0 && typeRow < int(app_->sensorTypes.rows.size())) {
        app_->sensorTypes.rows[size_t(typeRow)] = app_->sensorTypes.rows[0];
        app_->sensorTypes.count = typeRow + 1;
    }
    app_->recipes[options_.recipeSlot] = options_.recipe;
    app_->recipes[options_.recipeSlot].sensorType = qint8(typeRow);
    app_->sensorSettings[kSensor] = defaultSensorSettings(kSensor, *app_);
    prepareSimulatorSensor(*app_, kSensor, options_.recipeSlot);
    app_->sensorSettings[kSensor].Type = typeRow;
    app_->sensorSettings[kSensor].Collector = options_.collector;
    if (options_.sensorSettings)
        options_.sensorSettings(app_->sensorSettings[kSensor]);
    if (options_.host) {
        app_->HostCOMFlag = 1;
        app_->HostPort = 2;
    }
    if (options_.edpms)
        app_->EdpmsFlag = 1;
    if (!options_.heProofIni.isEmpty()) {
        home_.write(QStringLiteral("HeProof.INI"), options_.heProofIni);
        app_->HeProofFlag = 1;
        // The current date of the day count, as the start-up sets it.
        app_->sensorState[kSensor].HeTargetDate = heDateText(CTime::GetCurrentTime());
    }
    if (!options_.analogOutIni.isEmpty() || !options_.analogOut2Ini.isEmpty()) {
        QFile::link(QStringLiteral(ZTX_FAKEAIO_PATH), home_.file(QStringLiteral("libcaio.so")));
        home_.write(QStringLiteral("AnalogOut.INI"), options_.analogOutIni);
        home_.write(QStringLiteral("AnalogOut2.INI"), options_.analogOut2Ini);
        app_->AnaOutFlag = options_.analogOutIni.isEmpty() ? 0 : 1;
        app_->AnaOut2Flag = options_.analogOut2Ini.isEmpty() ? 0 : 1;
        boards_ = std::make_unique<AnalogOutputBoards>(*app_, [this](const QString& text, const QString& caption,
                                                                     int kind) {
            return ztx::MessageBox(text, unsigned(kind), caption);
        });
        boards_->Start();
    }

    if (!options_.plcInterfaceIni.isEmpty()) {
        QFile::link(QStringLiteral(ZTX_FAKEPLC_DIR "/libTovash64.so"), home_.file(QStringLiteral("libTovash64.so")));
        home_.write(QStringLiteral("PLCIF.INI"), options_.plcInterfaceIni);
        app_->PlcFlag = 1;
        plc_ = std::make_unique<CPLCinterface>(*app_);
        PlcTimings timings;
        // No companion program to wait for, and the words of a stopped
        // run are cleared at once.
        timings.startupWait = [](int) {};
        timings.clearWait = [](int) {};
        plc_->setTimings(timings);
        plc_->InitThreadProc();
        plc_->WaitForInit();
        if (!plc_->Initialised()) {
            *error = QStringLiteral("the PLC link did not start");
            return false;
        }
    }

    SensorLinkSettings settings;
    const auto [local, remote] = linktest::pickPortBases();
    settings.localPortBase = local;
    settings.remotePortBase = remote;
    settings.replyTimeoutMs = options_.replyTimeoutMs;
    settings.retryCount = options_.retryCount;
    settings.qLogFlag = true;
    settings.edpmsFlag = options_.edpms != nullptr;
    settings.logFolder = QDir(home_.path()).filePath(QStringLiteral("QMASSLOG"));
    QDir().mkpath(settings.logFolder);

    simulator_ = std::make_unique<SimulatorProcess>(QStringLiteral("1"), local, remote, options_.simulatorScript,
                                                    home_.file(QStringLiteral("simulator.log")));
    if (!simulator_->start(error))
        return false;
    link_ = std::make_unique<SensorLink>(settings);
    frame_->setSensorLink(link_.get());
    link_->workers().setReceiver(frame_.get());
    connections_ = std::make_unique<SensorConnections>(*app_, *link_, services_);
    services_.setLink(link_.get(), connections_.get());
    connections_->setCommandPause([](int) {});
    if (connections_->ConnectSensor(kSensor) != 1 || !window()) {
        *error = QStringLiteral("sensor %1 did not connect: %2").arg(kSensor).arg(boxTexts().join(" / "));
        return false;
    }
    return true;
}

QStringList Workstation::boxTexts() const
{
    QStringList out;
    for (const auto& call : boxes_.calls())
        out << call.text;
    return out;
}

QByteArray Workstation::commLog() const
{
    QByteArray all;
    const QDir folder(link_->settings().logFolder);
    for (const QString& name : folder.entryList({QStringLiteral("S01_*.TXT")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

bool Workstation::pumpUntil(const std::function<bool()>& done, int timeoutMs)
{
    return ::pumpUntil(done, timeoutMs);
}

void Workstation::pumpFor(int ms)
{
    ::pumpFor(ms);
}

bool Workstation::startRun()
{
    SensorControlBar& bar = *window()->controlBar();
    if (!doc()->FilamentOn)
        bar.filButton()->click();
    // MES is enabled by the window's update pass once the filament is on.
    if (!pumpUntil([&] { return doc()->FilamentOn != 0 && bar.mesButton()->isEnabled(); }, 5000))
        return false;
    bar.mesButton()->click();
    return pumpUntil([this] { return app_->sensorState[kSensor].measuring == 1 || !doc()->Measuring; }, 5000)
           && app_->sensorState[kSensor].measuring == 1;
}

bool Workstation::stopRun()
{
    SensorControlBar& bar = *window()->controlBar();
    if (!pumpUntil([&] { return bar.mesButton()->isEnabled(); }, 5000))
        return false;
    bar.mesButton()->click();
    return pumpUntil([this] { return !doc()->Measuring; }, 5000);
}

bool Workstation::runUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (!startRun())
        return false;
    const bool reached = pumpUntil(done, timeoutMs);
    return stopRun() && reached;
}

} // namespace e2e
