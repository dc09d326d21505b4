#include "connection/sensor_connection.h"

#include "connection/command_layer.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/program_folder.h"
#include "protocol/status_replies.h"
#include "sensorlink/document_command.h"
#include "sensorlink/sensor_link.h"
#include "sensorlink/sensor_workers.h"
#include "settings/app_state.h"
#include "settings/connection_rules.h"

#include <QLoggingCategory>

#include <chrono>
#include <thread>

Q_LOGGING_CATEGORY(lcSensorConnect, "ztx.sensorlink.connect")

namespace ztx {

namespace {

constexpr int kBothTotalPressureSettings = 1;
const QString kVersionLabel = QStringLiteral("Version");

bool validSensor(int n)
{
    return n >= 1 && n <= kSensors;
}

} // namespace

struct SensorConnections::Slot
{
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<LinkSensorCommands> commands;
    SensorHeState he;
    bool connecting = false;
    bool closing = false;
};

int hostUnitCode(int trendUnitY, int pressureUnit)
{
    if (trendUnitY == 0)
        return 0;
    if (trendUnitY == 1)
        return 1 + qBound(0, pressureUnit, 2);
    return 4;
}

SensorConnections::SensorConnections(AppState& app, SensorLink& link, ConnectionServices& services)
    : app_(app), link_(link), services_(services)
{
    SensorLinkHooks hooks;
    // A good reply ends a communication error the window shows in its title.
    hooks.goodReply = [this](int n) {
        CPendrixZTXDoc* doc = document(n);
        if (!doc || !doc->CommErrorMark)
            return;
        doc->CommErrorMark = 0;
        doc->Title = connectingTitle(n);
        if (SensorWindow* window = doc->neighbours().window)
            window->SetTitle(doc->Title);
    };
    link_.setHooks(std::move(hooks));
}

SensorConnections::~SensorConnections()
{
    for (int n = 1; n <= kSensors; ++n) {
        if (slots_[size_t(n)])
            app_.SensorDocument[size_t(n)] = nullptr;
    }
    link_.setHooks({});
}

CPendrixZTXDoc* SensorConnections::document(int n) const
{
    return validSensor(n) && slots_[size_t(n)] ? slots_[size_t(n)]->doc.get() : nullptr;
}

LinkSensorCommands* SensorConnections::commands(int n) const
{
    return validSensor(n) && slots_[size_t(n)] ? slots_[size_t(n)]->commands.get() : nullptr;
}

SensorHeState* SensorConnections::heState(int n)
{
    return validSensor(n) && slots_[size_t(n)] ? &slots_[size_t(n)]->he : nullptr;
}

QString SensorConnections::connectingTitle(int n) const
{
    if (!validSensor(n))
        return {};
    return QStringLiteral("Sensor %1 %2 %3 -connecting-")
        .arg(n)
        .arg(fromCp932(app_.chamberNames.ChamberName[size_t(n)]), fromCp932(app_.sensorState[size_t(n)].captionText));
}

bool SensorConnections::version2Board(int n) const
{
    return n == 1 && app_.AnaOut2Ready != 0;
}

// A channel opened anew: the tries still running for an earlier connection
// end when it closes, and what they left in flight is not read by this one.
bool SensorConnections::openChannel(int n)
{
    link_.closeChannel(n);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (link_.isBusy(n) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (SensorLinkState* state = link_.state(n)) {
        state->requestPending.store(0);
        state->gaugeRequestPending.store(0);
        state->statusCheckInProgress.store(0);
        state->stopCommandFailed.store(0);
        state->setSerialNumber({});
    }
    SensorRuntime& runtime = app_.sensorState[size_t(n)];
    runtime.serialNumberText.clear();
    runtime.requestPending = runtime.gaugeRequestPending = runtime.statusCheckInProgress = 0;
    runtime.stopCommandFailed = 0;

    QString error;
    if (!link_.openChannel(n, app_.Address[size_t(n)].activeAddress, &error)) {
        qCWarning(lcSensorConnect) << "sensor" << n << "channel cannot be opened:" << error;
        return false;
    }
    return true;
}

bool SensorConnections::handshake(int n)
{
    QByteArray reply;
    if (!link_.SendSensorCommandLen(n, "VR", int(kVersionReplyLength), reply))
        return false;
    const std::optional<QByteArray> version = parseVersionReply(reply.constData(), reply.size());
    if (!version)
        return false;
    qCInfo(lcSensorConnect) << "sensor" << n << "unit version" << *version;
    if (!versionAtLeast(*version, 1, 31))
        return true;
    if (!link_.SendSensorCommandLen(n, "DP9", int(kSerialReplyLength), reply)) {
        qCWarning(lcSensorConnect) << "sensor" << n << "gave no serial number";
        return true;
    }
    if (const std::optional<QByteArray> serial = parseSerialReply(reply.constData(), reply.size())) {
        if (SensorLinkState* state = link_.state(n))
            state->setSerialNumber(QString::fromLatin1(*serial));
        app_.sensorState[size_t(n)].serialNumberText = *serial;
    }
    return true;
}

// What the document's own attach leaves to the connection.
void SensorConnections::copySettings(CPendrixZTXDoc& doc, int n)
{
    const SensorSettings& s = app_.sensorSettings[size_t(n)];
    doc.AttachSensor(n, s.Type);
    if (sensitivityQuotient(s.SensFC1, s.SensFC2) == 0.0f || sensitivityQuotient(s.SensSEM1, s.SensSEM2) == 0.0f)
        qCWarning(lcSensorConnect) << "sensor" << n << "has a sensitivity pair without a quotient:" << s.SensFC1
                                   << s.SensFC2 << s.SensSEM1 << s.SensSEM2;

    switch (doc.HeadFamily) {
    case 3: doc.emission = s.EmissionCurrentKDW; break;
    case 4:
    case 5: doc.emission = s.EmissionCurrentTDW; break;
    default: doc.emission = s.EmissionCurrentOTH; break;
    }
    // Local/Remote can only be changed under the automatic measurement, so
    // only there does a connection start in Remote.
    doc.RemoteMode = app_.AutoMesFlag != 0 ? 1 : 0;
    doc.filamentButtonBits = {s.FILButton & 1, (s.FILButton >> 1) & 1, (s.FILButton >> 2) & 1};
    for (int ch = 0; ch < 2; ++ch) {
        const AnalogChannelSetting& a = s.analogInput.ch[size_t(ch)];
        AnalogInputSettings& d = ch == 0 ? doc.analog1 : doc.analog2;
        d = {a.Type, a.PRange, a.Tmax, a.Tmin, a.A, a.B};
    }
    const AnalogInputAutoSetting& p = s.analogInputAuto;
    doc.gaugePressure[GaugeIg] = {p.RemotePress, p.RemotePressEnd};
    doc.gaugePressure[GaugePgJr1] = {p.RemotePressPG, p.RemotePressPGEnd};
    doc.gaugePressure[GaugePgJt1] = {p.RemotePressJT1, p.RemotePressJT1End};
    for (int i = 0; i < 4; ++i)
        doc.gaugePressure[size_t(GaugeVkdr1 + i)] = {p.RemotePressVKDR[size_t(i)], p.RemotePressVKDREnd[size_t(i)]};
    doc.arCoefficient = app_.general.ArCoef;
    doc.BaselineActive = s.TrendBaselineOn[doc.SensorTypeCopy.kind == 1 ? 0 : 1];
    doc.scanBaseLine = s.ScanBaselineOn;

    SensorRuntime& runtime = app_.sensorState[size_t(n)];
    runtime.emissionIndex = doc.emission;
    runtime.filamentPower = doc.filamentButtonBits[0];
    runtime.semHvPower = doc.filamentButtonBits[2];
}

void SensorConnections::showNotices(const std::vector<HeProofNotice>& notices)
{
    for (const HeProofNotice& notice : notices)
        services_.MessageBox(notice.text, notice.caption, BoxOk | BoxIconExclamation);
}

void SensorConnections::prepareHe(CPendrixZTXDoc& doc, int n)
{
    std::vector<HeProofNotice> notices;
    SensorHeState& he = slots_[size_t(n)]->he;
    he = {};
    he.settings =
        heProofSettingsAtConnection(app_.HeProofFlag != 0, programFile(QStringLiteral("HeProof.INI")), n,
                                    app_.sensorState[size_t(n)].HeTargetDate, CTime::GetCurrentTime(), &notices);
    const HeProofSettings& s = he.settings;
    doc.SemAdjFlag = s.semAdjFlag;
    doc.SemAdjTime = {s.semAdjTime[0], s.semAdjTime[1], s.semAdjTime[2],
                      s.semAdjTime[3], s.semAdjTime[4], s.semAdjTime[5]};
    doc.HeSetDate = s.setDate;
    doc.HeInitialCurrent = s.initialCurrent;
    doc.HeTargetCurrent = s.targetCurrent;
    doc.HeElapsedDays = s.elapsedDays;
    doc.HeCalibLastHour = s.lastStartHour;
    doc.HeCalibNow = 0;
    doc.HeCalibState = 0;
    doc.HeStep = doc.HeRetries = doc.HeDirection = 0;
    doc.HeChannelIndex = 0;
    doc.HeHistory = {};
    showNotices(notices);
    if (s.readHistory)
        doc.ReadHeCalibHistoryFile();
}

bool SensorConnections::downloadSettings(CPendrixZTXDoc& doc, int n, TotalPressurePlan& tp)
{
    LinkSensorCommands& commands = *slots_[size_t(n)]->commands;
    doc.SendSensorSettings();
    SendTotalPressureSettings(doc, kBothTotalPressureSettings, &tp);

    const RecipeFit fit{doc.SensorType, &doc.SensorTypeCopy, doc.emission};
    std::array<qint32, 7>& last = app_.LastRecipeOfKind(n);
    if (const std::optional<int> recipe = connectionRecipe(app_.recipes, last[0], fit)) {
        doc.recipeNo = *recipe;
        last[0] = *recipe;
        doc.SetRecipe();
    } else {
        // The window opens without a recipe; the operator chooses one.
        qCWarning(lcSensorConnect) << "sensor" << n << "has no usable recipe: neither" << last[0]
                                   << "nor the type's default" << doc.SensorTypeCopy.defaultRecipe;
        doc.recipeNo = -1;
    }
    return commands.failures() == 0;
}

bool SensorConnections::openWindow(CPendrixZTXDoc& doc, Slot& slot, const TotalPressurePlan& tp)
{
    DocumentNeighbours neighbours = doc.neighbours();
    if (!services_.OpenSensorWindow(doc, neighbours)) {
        qCWarning(lcSensorConnect) << "sensor" << doc.SensorNo() << "window could not be created";
        return false;
    }
    neighbours.commands = slot.commands.get();
    doc.setNeighbours(neighbours);
    if (SensorWindow* window = neighbours.window) {
        window->SetTitle(doc.Title);
        window->SetRecipeModeButtons();
        services_.SetYScaleButtons(doc);
        if (tp.interlockLampNotSet)
            window->SetTpInterlockLamp(kLampNotSet);
        if (tp.setpointLampNotSet)
            window->SetTpSetpointLamp(kLampNotSet);
        window->ApplyLocalRemoteMode(doc.RemoteMode, kBothTotalPressureSettings);
        // Only now does the document lead to this window: timers armed
        // before would have gone to the stand-in and never fired.
        window->StartWindowTimers();
    }
    services_.LayoutOnlyGraph();
    return true;
}

void SensorConnections::drop(int n)
{
    app_.SensorConnected[size_t(n)] = 0;
    app_.SensorDocument[size_t(n)] = nullptr;
    slots_[size_t(n)].reset();
    link_.closeChannel(n);
}

void SensorConnections::fail(int n, const QString& box)
{
    services_.CloseConnectingMessage();
    if (!box.isEmpty())
        services_.MessageBox(box, QStringLiteral("Communication error"), BoxOk | BoxIconError | BoxTaskModal);
    drop(n);
}

int SensorConnections::ConnectSensor(int n)
{
    if (!validSensor(n))
        return 0;
    if (Slot* slot = slots_[size_t(n)].get()) {
        // Events served during the tries must not start the same connection again.
        if (slot->connecting)
            return 0;
        if (slot->doc && app_.SensorConnected[size_t(n)]) {
            services_.ActivateSensorWindow(*slot->doc);
            return 1;
        }
    }
    slots_[size_t(n)] = std::make_unique<Slot>();
    Slot& slot = *slots_[size_t(n)];
    slot.connecting = true;

    services_.ShowConnectingMessage(n);
    if (app_.HostCOMFlag != 0 && app_.HostPortOpen == 0) {
        if (services_.OpenHostPort(app_.HostPort, app_.HostBaudRate, app_.HostMode) == 1)
            app_.HostPortOpen = 1;
    }

    if (!openChannel(n) || !handshake(n)) {
        if (version2Board(n))
            services_.SetAnalogOut2(true, false, true, 1);
        fail(n, commandErrorText(n, kVersionLabel));
        return 0;
    }

    DocumentNeighbours neighbours = services_.PlantNeighbours(n);
    neighbours.window = nullptr;
    neighbours.view = nullptr;
    slot.doc = std::make_unique<CPendrixZTXDoc>(app_, neighbours);
    CPendrixZTXDoc& doc = *slot.doc;
    slot.commands = std::make_unique<LinkSensorCommands>(link_, doc);
    slot.commands->setFallbackBox([this](const QString& text, const QString& caption) {
        services_.MessageBox(text, caption, BoxOk | BoxIconError | BoxTaskModal);
    });
    slot.commands->setPause(pause_);
    slot.commands->setStopAfterFailure(true);
    neighbours.commands = slot.commands.get();
    doc.setNeighbours(neighbours);
    app_.SensorDocument[size_t(n)] = &doc;

    copySettings(doc, n);
    prepareHe(doc, n);
    ReadCalibrationValues(doc, *slot.commands);

    app_.sensorState[size_t(n)].captionText = doc.SensorTypeCopy.nameText();
    doc.Title = connectingTitle(n);
    app_.SensorConnected[size_t(n)] = 1;
    app_.LastConnectedSensor = n;

    TotalPressurePlan tp;
    if (!downloadSettings(doc, n, tp) || !openWindow(doc, slot, tp)) {
        // The failed command has shown its box.
        fail(n, {});
        return 0;
    }

    if (version2Board(n))
        services_.SetAnalogOut2(false, false, false, 2);
    const bool plcPart = app_.PlcFlag || app_.FabiseqFlag || app_.CCLinkFlg || app_.WPK_Flg;
    if (plcPart && app_.PlcStartDone == 0) {
        services_.StartPlcInitThread();
        app_.PlcStartDone = 1;
    }
    slot.commands->setStopAfterFailure(false);
    slot.connecting = false;
    services_.CloseConnectingMessage();
    return 1;
}

bool SensorConnections::connecting(int n) const
{
    return validSensor(n) && slots_[size_t(n)] && slots_[size_t(n)]->connecting;
}

void SensorConnections::DisconnectSensor(int n)
{
    CPendrixZTXDoc* doc = document(n);
    if (!doc)
        return;
    // Events served during the connection's tries (a sensor button, a
    // closing window) wait for it to end; its document is still in use.
    if (connecting(n)) {
        qCWarning(lcSensorConnect) << "sensor" << n << "is still connecting; not closed";
        return;
    }
    // The close runs exchanges whose waits serve events; a second close met
    // there (the window's own close, the shut-down's) would free the
    // document under the first one.
    Slot& slot = *slots_[size_t(n)];
    if (slot.closing)
        return;
    slot.closing = true;
    doc->OnCloseDocument();
    services_.CloseSensorWindow(*doc);
    drop(n);
}

int SensorConnections::StartMeasurement(int n)
{
    CPendrixZTXDoc* doc = document(n);
    if (!doc || connecting(n))
        return 0;
    if (!services_.CheckAnalogOutputStart(*doc)) {
        services_.ResetMeasuringState(*doc);
        return 0;
    }
    const bool trend = doc->measureMode == MeasureTrend;
    SensorHeState& he = slots_[size_t(n)]->he;
    if (trend && doc->SemAdjFlag != 0) {
        const HeStartCheck check =
            checkHeCalibrationStart(doc->Recipe, {doc->Recipe.trendUnitY, doc->pressureUnit, doc->SemPower != 0});
        if (!check.ok) {
            const int kind = BoxOk | BoxIconExclamation;
            if (SensorWindow* window = doc->neighbours().window)
                window->MessageBox(check.refusal, QString::fromLatin1(kHeStartCaption), kind);
            else
                services_.MessageBox(check.refusal, QString::fromLatin1(kHeStartCaption), kind);
            return 0;
        }
        doc->HeChannelIndex = check.heChannel;
        const CTime now = CTime::GetCurrentTime();
        QByteArray& currentDate = app_.sensorState[size_t(n)].HeTargetDate;
        const QByteArray today = heDateText(now);
        if (today != currentDate) {
            currentDate = today;
            doc->HeCalibState = 0;
            int days = heElapsedDays(doc->HeSetDate, currentDate);
            if (days <= 0) {
                services_.MessageBox(days == 0 ? QStringLiteral("The number of elapsed days is not correct. Set the "
                                                                "number of elapsed days at 1.")
                                               : QStringLiteral("The date on which the initial set current was set "
                                                                "is later than the current date. \nSet the number "
                                                                "of elapsed days at 1."),
                                     QStringLiteral("Measurement"), BoxOk | BoxIconExclamation);
                days = 1;
            }
            doc->HeElapsedDays = days;
            doc->HeTargetCurrent = heTargetCurrent(doc->HeInitialCurrent, days);
        }
        doc->ResetHePassForStart(now);
    }
    if (trend)
        doc->HeSettleMs = heSettleTimeMs(doc->Recipe);

    if (app_.HostCOMFlag != 0) {
        HostLink* host = doc->neighbours().host;
        if (trend) {
            if (host)
                host->ResetSensor(n);
            services_.HostSetSensorUnit(n, hostUnitCode(doc->Recipe.trendUnitY, doc->pressureUnit));
            std::array<int, 20> masses{};
            for (int k = 0; k < kRecipeChannels; ++k)
                masses[size_t(k)] = doc->Recipe.channelOn[k] ? doc->Recipe.channelMass[k] : 0;
            if (doc->BackgroundChannelFlag != 0 && app_.BackgroundMassNo != 0)
                masses[19] = 0;
            services_.HostSetSensorMasses(n, masses);
        } else if (host) {
            host->SetSensorState(n, 0);
        }
    }
    if (trend && version2Board(n))
        services_.SetAnalogOut2(false, true, false, 4);
    return link_.workers().startMeasure(n) ? 1 : 0;
}

int SensorConnections::StopMeasurement(int n)
{
    CPendrixZTXDoc* doc = document(n);
    if (!doc || connecting(n))
        return 0;
    const DocumentNeighbours& nb = doc->neighbours();
    if (doc->Measuring && app_.HostCOMFlag != 0 && nb.host && nb.host->RowState(n) == 1)
        nb.host->SetSensorState(n, 0);
    // Both boards' outputs of the sensor go to 0 V (their rows hold the Trend rule).
    if (nb.boards)
        nb.boards->Version2Event(AnalogOutEvent::StopCommand, doc);
    return link_.workers().stopMeasure(n) ? 1 : 0;
}

bool SensorConnections::RequestReadData(int n)
{
    if (!document(n) || connecting(n))
        return false;
    return link_.workers().readData(n);
}

} // namespace ztx
