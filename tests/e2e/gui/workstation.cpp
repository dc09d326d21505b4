#include "workstation.h"

#include "sensorlink/link_test_support.h"

#include "platform/app_profile.h"
#include "platform/clock.h"
#include "protocol/measure_reply.h"
#include "sensorlink/sensor_workers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace ztx;

namespace e2e {

// ============================================================== sensor window

HeadlessSensorWindow::HeadlessSensorWindow(CPendrixZTXDoc& doc, Workstation& station) : doc_(doc), station_(station)
{
    RunControl::Ports ports;
    ports.frame = this;
    ports.view = this;
    ports.link = this;
    ports.files = this;
    runControl_ = std::make_unique<RunControl>(doc_, ports);
    timers_.setHandler([this](int id) { runControl_->OnTimer(id); });
}

void HeadlessSensorWindow::SetPPErrorLamp(int s)
{
    calls << QStringLiteral("SetPPErrorLamp %1").arg(s);
}
void HeadlessSensorWindow::SetPPWarningLamp(int s)
{
    calls << QStringLiteral("SetPPWarningLamp %1").arg(s);
}
void HeadlessSensorWindow::SetTpSetpointLamp(int s)
{
    calls << QStringLiteral("SetTpSetpointLamp %1").arg(s);
}
void HeadlessSensorWindow::SetTpInterlockLamp(int s)
{
    calls << QStringLiteral("SetTpInterlockLamp %1").arg(s);
}
void HeadlessSensorWindow::SetSemLamp(int s)
{
    calls << QStringLiteral("SetSemLamp %1").arg(s);
}
void HeadlessSensorWindow::StartStopMeasurement(bool start)
{
    runControl_->StartStopMeasurement(start);
}
void HeadlessSensorWindow::ShowChildMessage(const QString& text)
{
    calls << "ShowChildMessage " + text;
}
void HeadlessSensorWindow::CloseChildMessage()
{
    calls << "CloseChildMessage";
}

void HeadlessSensorWindow::SetTimer(int id, int ms)
{
    timerSets.emplace_back(id, ms);
    timers_.SetTimer(id, unsigned(std::max(ms, 0)));
}

void HeadlessSensorWindow::KillTimer(int id)
{
    timers_.KillTimer(id);
}

int HeadlessSensorWindow::MessageBox(const QString& text, const QString& caption, int kind)
{
    return ztx::MessageBox(text, unsigned(kind), caption);
}

void HeadlessSensorWindow::SetTitle(const QString& title)
{
    calls << "SetTitle " + title;
}
void HeadlessSensorWindow::ApplyLocalRemoteMode(int remote, int tpArg)
{
    calls << QStringLiteral("ApplyLocalRemoteMode %1 %2").arg(remote).arg(tpArg);
}

void HeadlessSensorWindow::ShowStopNotice(const QString& text, const QString& caption)
{
    runControl_->ShowStopNotice(text, caption);
}

void HeadlessSensorWindow::SwitchFilament(bool on, bool enableMes)
{
    runControl_->SwitchFilament(on, enableMes);
}

void HeadlessSensorWindow::RefreshScanGraph()
{
    calls << "RefreshScanGraph";
}
void HeadlessSensorWindow::DrawTrendGraph()
{
    calls << "DrawTrendGraph";
}
void HeadlessSensorWindow::LayoutAnalogView()
{
    calls << "LayoutAnalogView";
}
void HeadlessSensorWindow::DrawCalibPanel()
{
    calls << "DrawCalibPanel";
}

void HeadlessSensorWindow::SetFilamentLamp(int s)
{
    calls << QStringLiteral("SetFilamentLamp %1").arg(s);
}
void HeadlessSensorWindow::SetRfLamp(int s)
{
    calls << QStringLiteral("SetRfLamp %1").arg(s);
}
void HeadlessSensorWindow::SetMeasureLamp(int s)
{
    calls << QStringLiteral("SetMeasureLamp %1").arg(s);
}
void HeadlessSensorWindow::SetExtInterlockLamp(int s)
{
    calls << QStringLiteral("SetExtInterlockLamp %1").arg(s);
}
void HeadlessSensorWindow::EnableFilButton(bool on)
{
    calls << QStringLiteral("EnableFilButton %1").arg(on);
}
void HeadlessSensorWindow::EnableMesButton(bool on)
{
    calls << QStringLiteral("EnableMesButton %1").arg(on);
}
void HeadlessSensorWindow::CheckMesButton(bool on)
{
    calls << QStringLiteral("CheckMesButton %1").arg(on);
}

void HeadlessSensorWindow::OpenSensorErrorReport(int sensorNo, int errorBits)
{
    calls << QStringLiteral("OpenSensorErrorReport %1 %2").arg(sensorNo).arg(errorBits);
    ++reportsOpened;
    reportBits = errorBits;
}

void HeadlessSensorWindow::DestroySensorErrorReport()
{
    calls << "DestroySensorErrorReport";
}
void HeadlessSensorWindow::ShowInterlockStatus(int sensorNo, int errorBits)
{
    calls << QStringLiteral("ShowInterlockStatus %1 %2").arg(sensorNo).arg(errorBits);
}

void HeadlessSensorWindow::DrawDegasPanel()
{
    calls << "DrawDegasPanel";
    if (shownView)
        shownView->DrawDegasPanel();
}
void HeadlessSensorWindow::SetDegasButtonText(const QString& text)
{
    calls << "SetDegasButtonText " + text;
    if (shownView)
        shownView->SetDegasButtonText(text);
}
void HeadlessSensorWindow::EnableDegasButton(bool on)
{
    calls << QStringLiteral("EnableDegasButton %1").arg(on);
    if (shownView)
        shownView->EnableDegasButton(on);
}

bool HeadlessSensorWindow::StartMeasurement(int sensor)
{
    return station_.connections().StartMeasurement(sensor) != 0;
}

void HeadlessSensorWindow::StopMeasurement(int sensor)
{
    station_.connections().StopMeasurement(sensor);
}

bool HeadlessSensorWindow::IsBusy(int sensor)
{
    const SensorLinkState* state = station_.link().state(sensor);
    return state && (state->requestPending.load() || state->statusCheckInProgress.load());
}

void HeadlessSensorWindow::SetStatusCheckInProgress(int sensor, bool running)
{
    if (SensorLinkState* state = station_.link().state(sensor))
        state->statusCheckInProgress.store(running ? 1 : 0);
}

bool HeadlessSensorWindow::IsGaugePending(int sensor)
{
    const SensorLinkState* state = station_.link().state(sensor);
    return state && state->gaugeRequestPending.load();
}

void HeadlessSensorWindow::AppendCommError(int sensor, const QByteArray& text)
{
    station_.link().commLog().appendCommError(sensor, text);
}

bool HeadlessSensorWindow::OpenRunFiles(CPendrixZTXDoc& doc)
{
    return !station_.options_.runFiles || files_.OpenRunFiles(doc);
}

bool HeadlessSensorWindow::CsvFolderExists(CPendrixZTXDoc& doc)
{
    return !station_.options_.runFiles || files_.CsvFolderExists(doc);
}

void HeadlessSensorWindow::EndRun(CPendrixZTXDoc& doc, bool abnormal)
{
    ++runsEnded;
    abnormalEnds += abnormal ? 1 : 0;
    if (station_.options_.runFiles)
        files_.EndRun(doc, abnormal);
}

// ============================================================== main frame

void HeadlessConnectionServices::ShowConnectingMessage(int n)
{
    station_.frame_->ShowConnectingMessage(n);
}

void HeadlessConnectionServices::CloseConnectingMessage()
{
    station_.frame_->CloseConnectingMessage();
}

int HeadlessConnectionServices::MessageBox(const QString& text, const QString& caption, int kind)
{
    return station_.frame_->MessageBox(text, caption, kind);
}

void HeadlessConnectionServices::LayoutOnlyGraph()
{
    station_.frame_->LayoutOnlyGraph();
}

bool HeadlessConnectionServices::OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours)
{
    const int n = doc.SensorNo();
    auto& slot = station_.windows_[size_t(n)];
    slot = std::make_unique<HeadlessSensorWindow>(doc, station_);
    neighbours.window = slot.get();
    neighbours.view = slot.get();
    neighbours.mainFrame = station_.frame_.get();
    station_.frame_->setSensorWindow(n, slot.get());
    return true;
}

void HeadlessConnectionServices::CloseSensorWindow(CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    station_.frame_->setSensorWindow(n, nullptr);
    station_.windows_[size_t(n)].reset();
}

DocumentNeighbours HeadlessConnectionServices::PlantNeighbours(int /*n*/)
{
    DocumentNeighbours nb;
    nb.host = station_.options_.host;
    nb.edpms = station_.options_.edpms;
    nb.boards = station_.boards_.get();
    if (station_.plc_)
        nb.plc = station_.plc_.get();
    return nb;
}

void HeadlessConnectionServices::SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    const auto event = connectionRowEvent(zeroChannels, do0Active, do1Active, statusLevel);
    if (station_.boards_ && event)
        station_.boards_->Version2Event(*event, station_.app_->SensorDocument[1]);
}

bool HeadlessConnectionServices::CheckAnalogOutputStart(CPendrixZTXDoc& doc)
{
    return station_.boards_ ? station_.boards_->CheckAnalogOutputStart(doc) : true;
}

int HeadlessConnectionServices::OpenHostPort(int port, int baudRate, int mode)
{
    return station_.options_.host ? station_.options_.host->Open(port, baudRate, mode) : 0;
}

void HeadlessConnectionServices::HostSetSensorUnit(int n, int code)
{
    if (station_.options_.host)
        station_.options_.host->SetSensorUnit(n, code);
}

void HeadlessConnectionServices::HostSetSensorMasses(int n, const std::array<int, 20>& masses)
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
    SensorSettings& s = app.sensorSettings[1];
    s.Type = 0;
    s.Collector = 1;
    s.FILButton = 7;
    s.LastRecipeOfKind[0] = 3;
    app.Address[1].activeAddress = linktest::kLoopback;
    app.hooks.connectSensor(1);
}

void addSensorType(AppState& app)
{
    ASSERT_TRUE(parseSensorTypeLine("PDW101,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,61,10,100,1",
                                    app.sensorTypes.rows[0]));
    app.sensorTypes.count = 1;
}

RecipeRecord recipeFor(int mode)
{
    RecipeRecord r{};
    r.setName("e2e");
    r.mode = qint8(mode);
    r.sensorType = 0;
    r.speedIndex = 2;
    r.ionizationVoltage = 70;
    r.dataSaveMode = SaveNone;
    const int masses[] = {4, 28, 44};
    for (int i = 0; i < 3; ++i) {
        r.channelMass[i] = qint16(masses[i]);
        r.channelOn[i] = 1;
    }
    r.run.trendIntervalTenths = 10;
    r.scanFirstMass = 1;
    r.scanLastMass = 50;
    r.run.scanIntervalTenths = 5;
    r.analogFirstMass = 1;
    r.analogLastMass = 3;
    r.run.calibrationMass = 28;
    r.run.calibrationCurrent = 1e-9f;
    r.run.calibrationPressure = 1e-5f;
    r.run.degasMode = 1;
    r.run.degasMaxPower = 20;
    r.run.degasMinutes = 10;
    r.numberOfSend = 6;
    return r;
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
    connections_.reset();
    if (plc_)
        plc_->Stop();
    if (boards_)
        boards_->Exit();
    for (int n = 1; n <= 32; ++n) {
        frame_->setSensorWindow(n, nullptr);
        windows_[size_t(n)].reset();
    }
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
    app_->recipes[options_.recipeSlot] = options_.recipe;
    SensorSettings& s = app_->sensorSettings[kSensor];
    s = defaultSensorSettings(kSensor, *app_);
    s.Type = 0;
    s.Collector = options_.collector;
    s.FILButton = 7;
    s.LastRecipeOfKind[0] = options_.recipeSlot;
    app_->Address[kSensor].activeAddress = linktest::kLoopback;
    if (options_.host) {
        app_->HostCOMFlag = 1;
        app_->HostPort = 2;
    }
    if (options_.edpms)
        app_->EdpmsFlag = 1;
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
    connections_->setCommandPause([](int) {});
    if (connections_->ConnectSensor(kSensor) != 1 || !window()) {
        *error = QStringLiteral("sensor %1 did not connect: %2").arg(kSensor).arg(boxTexts().join(" / "));
        return false;
    }
    window()->runControl()->StartWindowTimers();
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
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void Workstation::pumpFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool Workstation::startRun()
{
    RunControl& rc = runControl();
    if (!doc()->FilamentOn)
        rc.OnFilButton();
    rc.OnMesButton();
    return pumpUntil([this] { return app_->sensorState[kSensor].measuring == 1 || !doc()->Measuring; }, 5000)
           && app_->sensorState[kSensor].measuring == 1;
}

bool Workstation::stopRun()
{
    runControl().OnMesButton();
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
