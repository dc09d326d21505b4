#include "interfaces/edpms_client.h"

#include "interfaces/edpms_connection.h"
#include "interfaces/edpms_document.h"
#include "interfaces/edpms_log.h"
#include "interfaces/edpms_texts.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "sensorlink/sensor_messages.h"
#include "settings/program_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLoggingCategory>

#include <ctime>

Q_LOGGING_CATEGORY(lcEdpms, "ztx.interfaces.edpms")

namespace ztx {

namespace {

constexpr const char* kStartFailure = "TCP/IP communication initialization failure";

const QEvent::Type kAnswerEvent = QEvent::Type(QEvent::registerEventType());
const QEvent::Type kClockSetEvent = QEvent::Type(QEvent::registerEventType());

// An acknowledgement or refusal the worker hands to the GUI thread.
class AnswerEvent : public QEvent
{
public:
    explicit AnswerEvent(EdpmsAnswer a) : QEvent(kAnswerEvent), answer(a) {}
    EdpmsAnswer answer;
};

} // namespace

bool setSystemClock(const EdpmsTimeFields& f)
{
    tm local{};
    local.tm_year = f.year - 1900;
    local.tm_mon = f.month - 1;
    local.tm_mday = f.day;
    local.tm_hour = f.hour;
    local.tm_min = f.minute;
    local.tm_sec = f.second;
    local.tm_isdst = -1;
    const time_t secs = mktime(&local);
    if (secs == time_t(-1))
        return false;
    const timespec ts{secs, long(f.millisecond) * 1000000L};
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

CEdpmsTcp::CEdpmsTcp(Services services, QObject* parent) : CEdpmsTcp(std::move(services), Options(), parent) {}

CEdpmsTcp::CEdpmsTcp(Services services, Options options, QObject* parent)
    : QObject(parent), services_(std::move(services)), options_(std::move(options)),
      store_(std::make_unique<EdpmsStore>()), timers_([this](int id) { OnTimer(id); })
{
    for (int n = 1; n <= kEdpmsUnits; ++n)
        sampleCnt_[size_t(n)] = settings_.SampleCnt[size_t(n)];
}

CEdpmsTcp::~CEdpmsTcp()
{
    OnDestroy();
}

bool CEdpmsTcp::OnInitDialog()
{
    if (started_)
        return true;
    started_ = true;
    const QString path = options_.settingsPath.isEmpty() ? programSettingsPath() : options_.settingsPath;
    settings_ = readEdpmsSettings(PrivateProfileFile::load(path));
    for (int n = 1; n <= kEdpmsUnits; ++n)
        sampleCnt_[size_t(n)] = settings_.SampleCnt[size_t(n)];
    if (settings_.dirSizeRaised)
        Message(QString::fromLatin1(kEdpmsDirSizeText), QString::fromLatin1(kEdpmsDirSizeCaption), BoxOk);

    const QString folder =
        options_.logFolder.isEmpty() ? QDir(programFolder()).filePath(QStringLiteral("EDPMSLOG")) : options_.logFolder;
    log_ = std::make_unique<EdpmsLog>(folder, settings_.ELogFlag == 1, settings_.ELogDirSize,
                                      [this](const QString& reason) {
                                          QMetaObject::invokeMethod(
                                              this, [this, reason] { Message(reason, QString(), BoxOk | BoxIconError); },
                                              Qt::QueuedConnection);
                                      });

    EdpmsConnection::Options link;
    link.address = settings_.SvrIpAddress;
    link.port = settings_.SvrPortNo;
    link.connectIntervalMs = settings_.ConnectInterval;
    link.connectTimeoutMs = options_.connectTimeoutMs;
    link.timeScale = options_.timeScale;
    EdpmsConnection::Events events;
    events.status = [this](int s) { PostStatus(s); };
    events.received = [this](QByteArrayView bytes) {
        WriteLog(int(EdpmsLog::Mark::Received), bytes);
        ProcessReceive(bytes);
    };
    events.connectionLine = [this](QByteArrayView text) { WriteLog(int(EdpmsLog::Mark::None), text); };
    events.attempted = [this] { log_->rollCheck(); };
    events.fatal = [this](const QString& text) {
        QMetaObject::invokeMethod(this, [this, text] { Message(text, QString(), BoxOk | BoxIconError); },
                                  Qt::QueuedConnection);
    };
    connection_ = std::make_unique<EdpmsConnection>(std::move(link), std::move(events));
    if (!connection_->start())
        Message(QString::fromLatin1(kStartFailure), QString(), BoxOk | BoxIconError);
    timers_.SetTimer(IDT_EDPMS_SEND, kSendPeriodMs);
    return true;
}

void CEdpmsTcp::OnDestroy()
{
    if (!started_)
        return;
    started_ = false;
    timers_.KillAll();
    if (connection_)
        connection_->stop(std::chrono::milliseconds(kExitWaitMs));
    connection_.reset();
    setReceiver(nullptr);
    for (int n = 1; n <= kEdpmsUnits; ++n)
        settings_.SampleCnt[size_t(n)] = sampleCnt_[size_t(n)];
    const QString path = options_.settingsPath.isEmpty() ? programSettingsPath() : options_.settingsPath;
    QString error;
    if (!writeEdpmsSettingsAtExit(settings_, path, &error))
        Message(error, QString(), BoxOk | BoxIconError);
}

void CEdpmsTcp::OnTimer(int id)
{
    if (id == IDT_EDPMS_SEND)
        SendPendingResults();
    else if (id >= IDT_EDPMS_RESULT && id < IDT_EDPMS_RESULT + kEdpmsUnits)
        OnResultTimeout(id - IDT_EDPMS_RESULT + 1);
}

bool CEdpmsTcp::connected() const
{
    return connection_ && connection_->connected();
}

int CEdpmsTcp::SendText(QByteArrayView text)
{
    if (!connection_ || !connection_->sendNow(text))
        return 0;
    WriteLog(int(EdpmsLog::Mark::Sent), text);
    return int(text.size());
}

void CEdpmsTcp::SendPendingResults()
{
    if (++tick_ >= 10) {
        tick_ = 0;
        if (log_)
            log_->rollCheck();
    }
    for (int u = 1; u <= kEdpmsUnits; ++u) {
        CPendrixZTXDoc* doc = services_.document ? services_.document(u) : nullptr;
        if (!doc)
            continue;
        if (!connected())
            return;
        Unit& unit = units_[size_t(u)];
        if (unit.awaiting || doc->measureMode != MeasureTrend || !doc->RemoteMode)
            continue;
        const int waiting = store_->waitingLines(u);
        const int count = sampleCnt_[size_t(u)];
        if (count > 0 && waiting >= count) {
            // A partial count left from a refused partial batch must not
            // consume this full one.
            unit.partial = 0;
            SendBatch(u, store_->header(u), count);
        } else if (!doc->Measuring && waiting > 0 && waiting < count) {
            unit.partial = waiting;
            SendBatch(u, partialResultHeader(store_->header(u), waiting), waiting);
        }
    }
}

void CEdpmsTcp::SendBatch(int u, QByteArrayView header, int lines)
{
    connection_->closeBatchGate();
    SendText(header);
    for (int i = 0; i < lines; ++i) {
        if (SendText(store_->lineAt(u, i)) == 0) {
            // The batch stays; it times out and goes again once connected.
            connection_->dropConnection();
            break;
        }
        if (options_.afterLine)
            options_.afterLine(u, i + 1);
    }
    connection_->openBatchGate();
    timers_.SetTimer(IDT_EDPMS_RESULT + u - 1, unsigned(settings_.ResultTimeout));
    units_[size_t(u)].awaiting = true;
}

void CEdpmsTcp::ProcessReceive(QByteArrayView received)
{
    for (QByteArrayView message : splitEdpmsReceive(received)) {
        const EdpmsAnswer answer = classifyEdpmsMessage(message);
        switch (answer.kind) {
        case EdpmsAnswer::TimeSet:
            HandleTimeSet(message);
            break;
        case EdpmsAnswer::Ack:
        case EdpmsAnswer::Nak:
            PostStatus(1);
            QCoreApplication::postEvent(this, new AnswerEvent(answer));
            break;
        case EdpmsAnswer::Other:
            break;
        }
    }
}

void CEdpmsTcp::HandleTimeSet(QByteArrayView message)
{
    const EdpmsTimeFields before = edpmsLocalTime(clockSource().currentMSecsSinceEpoch());
    const auto wanted = parseEdpmsTimeSet(message);
    const bool set = wanted && services_.setClock && services_.setClock(*wanted);
    if (set)
        QCoreApplication::postEvent(this, new QEvent(kClockSetEvent));
    // The answer never falls between a header and its lines.
    const bool gate = connection_ && connection_->waitBatchGate(connection_->scaled(kTimeSetGateMs));
    SendText(edpmsTimeSetReply(set, before));
    if (gate)
        connection_->openBatchGate();
}

bool CEdpmsTcp::event(QEvent* e)
{
    if (e->type() == kAnswerEvent) {
        OnAnswer(static_cast<AnswerEvent*>(e)->answer);
        return true;
    }
    if (e->type() == kClockSetEvent) {
        OnClockSet();
        return true;
    }
    return QObject::event(e);
}

void CEdpmsTcp::OnAnswer(EdpmsAnswer answer)
{
    const int u = answer.unit;
    if (!validUnit(u) || !units_[size_t(u)].awaiting)
        return;
    timers_.KillTimer(IDT_EDPMS_RESULT + u - 1);
    if (answer.kind == EdpmsAnswer::Ack) {
        units_[size_t(u)].retries = 0;
        ConsumeBatch(u);
    } else {
        CountFailure(u);
    }
}

void CEdpmsTcp::OnResultTimeout(int u)
{
    timers_.KillTimer(IDT_EDPMS_RESULT + u - 1);
    PostStatus(0);
    CountFailure(u);
}

void CEdpmsTcp::CountFailure(int u)
{
    Unit& unit = units_[size_t(u)];
    unit.awaiting = false;
    if (++unit.retries > settings_.ResultRetryCntLmt) {
        unit.retries = 0;
        ConsumeBatch(u);
    }
}

void CEdpmsTcp::ConsumeBatch(int u)
{
    Unit& unit = units_[size_t(u)];
    store_->advanceRead(u, unit.partial > 0 ? unit.partial : sampleCnt_[size_t(u)]);
    unit.partial = 0;
    unit.awaiting = false;
}

void CEdpmsTcp::ResetUnit(int u)
{
    if (!validUnit(u))
        return;
    timers_.KillTimer(IDT_EDPMS_RESULT + u - 1);
    units_[size_t(u)] = Unit{};
}

void CEdpmsTcp::OnClockSet()
{
    for (int n = 1; n <= kEdpmsUnits; ++n) {
        CPendrixZTXDoc* doc = services_.document ? services_.document(n) : nullptr;
        if (doc && doc->Measuring)
            doc->ClockChanged = 1;
    }
}

void CEdpmsTcp::AddDataLine(CPendrixZTXDoc* doc)
{
    if (!doc)
        return;
    const int s = doc->SensorNo();
    const qint64 c = doc->recordCount;
    if (!EdpmsStore::validSensor(s) || c < 1)
        return;
    if (c == 2 && !doc->StoreRotated) {
        // A new run: its lines start afresh, and an answer still due for the
        // old ring finds the unit idle.
        store_->clearRing(s);
        ResetUnit(s);
    }
    const int count = sampleCnt_[size_t(s)];
    const int lineNo = store_->nextLineNumber(s, count);
    const EdpmsLineInput in = edpmsLineInput(*doc, c - 1, store_->millis(s, c - 1));
    store_->appendLine(s, buildDataLine(lineNo, in), count);
}

void CEdpmsTcp::BuildResultHeader(CPendrixZTXDoc* doc)
{
    if (!doc || !EdpmsStore::validSensor(doc->SensorNo()))
        return;
    const int s = doc->SensorNo();
    store_->setHeader(s, buildResultHeader(edpmsHeaderInput(*doc, sampleCnt_[size_t(s)])));
}

void CEdpmsTcp::StoreRecordMillis(CPendrixZTXDoc* doc)
{
    if (!doc || doc->recordCount < 1 || !services_.sendMillis)
        return;
    store_->storeMillis(doc->SensorNo(), doc->recordCount - 1, services_.sendMillis(doc->SensorNo()));
}

void CEdpmsTcp::setReceiver(QObject* receiver)
{
    std::lock_guard lock(receiverMutex_);
    receiver_ = receiver;
}

void CEdpmsTcp::PostStatus(int connected)
{
    std::lock_guard lock(receiverMutex_);
    if (receiver_)
        QCoreApplication::postEvent(receiver_, new SensorMessageEvent(WM_EDPMS_STATUS, connected, 0));
}

int CEdpmsTcp::SampleCnt(int sensor) const
{
    return EdpmsStore::validSensor(sensor) ? sampleCnt_[size_t(sensor)] : 0;
}

void CEdpmsTcp::SetSampleCnt(int sensor, int count)
{
    if (EdpmsStore::validSensor(sensor))
        sampleCnt_[size_t(sensor)] = heldSampleCount(count);
}

void CEdpmsTcp::SetELogFlag(int on)
{
    settings_.ELogFlag = on;
    if (log_)
        log_->setEnabled(on != 0);
}

void CEdpmsTcp::SetELogDirSize(quint64 bytes)
{
    settings_.ELogDirSize = bytes;
    if (log_)
        log_->setFolderLimit(bytes);
}

QString CEdpmsTcp::logPath() const
{
    return log_ ? log_->currentPath() : QString();
}

void CEdpmsTcp::Message(const QString& text, const QString& caption, int kind)
{
    qCWarning(lcEdpms).noquote() << text;
    if (services_.messageBox)
        services_.messageBox(text, caption, kind);
}

void CEdpmsTcp::WriteLog(int mark, QByteArrayView text)
{
    if (log_)
        log_->write(EdpmsLog::Mark(mark), text);
}

} // namespace ztx
