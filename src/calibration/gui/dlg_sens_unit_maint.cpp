#include "calibration/gui/dlg_sens_unit_maint.h"

#include "calibration/gui/maintenance_boxes.h"
#include "measure/document_neighbours.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/gui/dialog_controls.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include <deque>

namespace ztx {

int MaintStopMarker = 0;

namespace {

const QString kFcCaption = QStringLiteral("Adjust FC offset Sensor %1");
const QString kSemCaption = QStringLiteral("Adjust SEM offset Sensor %1");
const QString kMassTableCaption = QStringLiteral("Initialize table of Mass No. Calibration Sensor %1");
const QString kMassTableLabel = QStringLiteral("Initialize table of Mass No. Calibration");
const QString kReadErrorText = QStringLiteral(" The communication error occurred \nby Status check reading value.");
const QByteArray kReadingPlaceholder = QByteArrayLiteral("####(####h)");

// A box ends through the event loop, never inside a pump that may still
// hold it; the member forgets it at once.
template <typename Box>
void endBox(QPointer<Box>& box)
{
    if (box) {
        box->hide();
        box->deleteLater();
    }
    box = nullptr;
}

bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

} // namespace

QByteArray headMassRangeCommand(const QByteArray& modelLabel)
{
    struct Range
    {
        const char* label;
        const char* command;
    };
    static constexpr Range kTable[] = {
        {"PDW051", "FM1LM52"},
        {"PDW052", "FM1LM52"},
        {"VEXMIRA view 100", "FM1LM102"},
        {"VEXMIRA view 100S", "FM1LM102"},
        {"VEXMIRA view 200", "FM1LM204"},
        {"VEXMIRA view 200S", "FM1LM204"},
        {"VEXMIRA ultra 200S", "FM1LM204"},
        {"TDW202", "FM1LM204"},
        {"VEXMIRA ultra 300S", "FM1LM306"},
        {"TDW302", "FM1LM306"},
    };
    for (const Range& r : kTable)
        if (modelLabel == r.label)
            return r.command;
    return {};
}

QByteArray upperCaseCommand(const QByteArray& text)
{
    QByteArray out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (isLeadByte(c)) {
            ++i; // the trail byte stays as it is
            continue;
        }
        if (c >= 'a' && c <= 'z')
            out[i] = char(c - 'a' + 'A');
    }
    return out;
}

std::vector<QByteArray> readAnswerLines(const QString& path, int keep)
{
    std::deque<QByteArray> lines;
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.isEmpty())
            break;
        lines.push_back(std::move(line));
        if (int(lines.size()) > keep)
            lines.pop_front();
    }
    return {lines.begin(), lines.end()};
}

// While one runs, ticks are skipped and other actions are held.
struct CDlgSensUnitMaint::Exchange
{
    explicit Exchange(CDlgSensUnitMaint* w) : window(w) { ++w->exchanges_; }
    ~Exchange()
    {
        if (window && --window->exchanges_ == 0 && (!window->held_.empty() || window->closeHeld_))
            QMetaObject::invokeMethod(window, [w = window] { if (w) w->runHeld(); }, Qt::QueuedConnection);
    }
    QPointer<CDlgSensUnitMaint> window;
};

CDlgSensUnitMaint::CDlgSensUnitMaint(CPendrixZTXDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), edit_(new QLineEdit(this)), answers_(new QListWidget(this))
{
    setObjectName(QStringLiteral("id_353"));
    setWindowTitle(QStringLiteral("Sensor Unit Maintenance"));
    setModal(false);
    // A child window of the sensor window: it goes with it.
    setWindowFlag(Qt::Window);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSize(9);
    setFont(f);
    setFixedSize(dlu(316, 255));
    timers_.setHandler([this](int id) { OnTimer(id); });

    struct Action
    {
        int id;
        const char* text;
        int x;
    };
    constexpr Action kActions[] = {{1029, "Adjust\nFC offset", 17},
                                   {1030, "Adjust\nSEM offset", 88},
                                   {1031, "Initialize table\nof Mass No.\nCalibration", 159}};
    for (size_t k = 0; k < 3; ++k)
        actions_[k] = placeControl(new QPushButton(QString::fromLatin1(kActions[k].text), this), this,
                                   QStringLiteral("id_%1").arg(kActions[k].id), kActions[k].x, 16, 66, 28);
    auto* status = placeControl(new QPushButton(QStringLiteral("Status\nCheck"), this), this, QStringLiteral("id_1737"),
                                230, 16, 66, 28);
    placeControl(edit_, this, QStringLiteral("id_1154"), 18, 59, 139, 16);
    actions_[3] = placeControl(new QPushButton(QStringLiteral("Send"), this), this, QStringLiteral("id_1758"), 165, 61,
                               50, 14);
    placeControl(answers_, this, QStringLiteral("id_1608"), 18, 81, 277, 138);
    answers_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    answers_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every row takes the first row's size: the widest line's, so the bar
    // spans the extent without measuring each item again.
    answers_->setUniformItemSizes(true);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, QStringLiteral("id_2"), 257, 232,
                                50, 14);
    // No button is the default one: Enter sends nothing and closes nothing.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(actions_[0], &QPushButton::clicked, this, [this] { OnBnClickedAdjustFcOffset(); });
    connect(actions_[1], &QPushButton::clicked, this, [this] { OnBnClickedAdjustSemOffset(); });
    connect(actions_[2], &QPushButton::clicked, this, [this] { OnBnClickedInitMassTable(); });
    connect(actions_[3], &QPushButton::clicked, this, [this] { OnBnClickedSend(); });
    connect(status, &QPushButton::clicked, this, [this] { OnBnClickedStatusCheck(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CDlgSensUnitMaint::~CDlgSensUnitMaint() = default;

QPushButton* CDlgSensUnitMaint::button(int id) const
{
    return findChild<QPushButton*>(QStringLiteral("id_%1").arg(id));
}

SensorCommands& CDlgSensUnitMaint::commands()
{
    static SensorCommands none;
    SensorCommands* c = doc_.neighbours().commands;
    return c ? *c : none;
}

int CDlgSensUnitMaint::send(const QByteArray& text, const QString& label)
{
    Exchange running(this);
    return commands().SendCommand(text, label);
}

void CDlgSensUnitMaint::pause(int ms)
{
    Exchange running(this);
    commands().Pause(ms);
}

int CDlgSensUnitMaint::runModal(QDialog& box)
{
    return runBox ? runBox(box) : box.exec();
}

void CDlgSensUnitMaint::whenIdle(std::function<void()> action)
{
    if (closing_)
        return;
    if (exchanges_ > 0)
        held_.push_back(std::move(action));
    else
        action();
}

void CDlgSensUnitMaint::runHeld()
{
    if (exchanges_ > 0)
        return;
    if (closeHeld_) {
        held_.clear();
        finishClose();
        return;
    }
    QPointer<CDlgSensUnitMaint> self(this);
    while (self && !closing_ && exchanges_ == 0 && !held_.empty()) {
        auto action = std::move(held_.front());
        held_.erase(held_.begin());
        action();
    }
}

void CDlgSensUnitMaint::enableActions(bool on)
{
    for (size_t k = 0; k < actions_.size(); ++k)
        actions_[k]->setEnabled(on && !(k == 1 && semDisabled_));
}

void CDlgSensUnitMaint::OnInitDialog()
{
    m_sensorNo = doc_.SensorNo();
    setWindowTitle(QStringLiteral("Sensor Unit Maintenance Sensor %1").arg(m_sensorNo));
    MaintStopMarker = 0;
    m_commandText.clear();
    // These heads have no SEM to adjust.
    const int type = doc_.SensorType;
    semDisabled_ = type == 0 || type == 2 || type == 4 || type == 8 || type == 10;
    enableActions(true);
    edit_->setText(m_commandText);
    QPointer<CDlgSensUnitMaint> self(this);
    send("CM0", QStringLiteral("Old power supply"));
    if (!self)
        return;
    m_inspectionMode = 0;
}

void CDlgSensUnitMaint::closeEvent(QCloseEvent* event)
{
    // The close box is Cancel; the window ends through OnCancel only.
    event->ignore();
    OnCancel();
}

void CDlgSensUnitMaint::OnCancel()
{
    if (closing_)
        return;
    closing_ = true;
    if (exchanges_ > 0) {
        // The step that waits for its reply ends there; the close follows.
        closeHeld_ = true;
        return;
    }
    finishClose();
}

void CDlgSensUnitMaint::finishClose()
{
    closeHeld_ = false;
    closing_ = true;
    // A running adjustment is not stopped: its poll ends with the window.
    timers_.KillAll();
    QPointer<CDlgSensUnitMaint> self(this);
    send("CM2", QStringLiteral("TarnvaRGA Standard"));
    if (!self)
        return;
    if (owner)
        owner->MaintenanceWindowClosed();
    hide();
    deleteLater();
}

void CDlgSensUnitMaint::DestroyWindow()
{
    closing_ = true;
    closeHeld_ = false;
    held_.clear();
    timers_.KillAll();
    hide();
    deleteLater();
}

// ---- the free command and the answer list

void CDlgSensUnitMaint::OnBnClickedSend()
{
    whenIdle([this] {
        m_commandText = edit_->text();
        const QByteArray text = upperCaseCommand(toCp932(m_commandText));
        QPointer<CDlgSensUnitMaint> self(this);
        {
            Exchange running(this);
            QByteArray reply;
            commands().SendCommandMulti(text, reply, 4000);
        }
        if (!self || closing_)
            return;
        m_commandText.clear();
        edit_->setText(m_commandText);
        RefreshAnswerList();
        pause(10);
    });
}

void CDlgSensUnitMaint::RefreshAnswerList()
{
    answers_->clear();
    extent_ = 0;
    const std::vector<QByteArray> lines = readAnswerLines(commands().LatestCommandLogPath());
    if (lines.empty())
        return;
    const QFontMetrics fm(answers_->font());
    QStringList texts;
    texts.reserve(int(lines.size()));
    for (const QByteArray& line : lines) {
        texts << fromCp932(line);
        extent_ = std::max(extent_, fm.horizontalAdvance(texts.back()));
    }
    extent_ += fm.averageCharWidth();
    answers_->addItems(texts);
    answers_->item(0)->setSizeHint(QSize(extent_, fm.height()));
    answers_->scrollToBottom();
}

// ---- the offset adjustments

void CDlgSensUnitMaint::OnBnClickedAdjustFcOffset()
{
    whenIdle([this] { adjustOffset(false); });
}

void CDlgSensUnitMaint::OnBnClickedAdjustSemOffset()
{
    whenIdle([this] { adjustOffset(true); });
}

void CDlgSensUnitMaint::adjustOffset(bool sem)
{
    const QString caption = (sem ? kSemCaption : kFcCaption).arg(m_sensorNo);
    CDlgFsmMaintOc confirm(this);
    confirm.setMessage(caption, QStringLiteral("Please confirm pressure of sensor is bellow 1e-3Pa"));
    enableActions(false);
    QPointer<CDlgSensUnitMaint> self(this);
    if (!m_inspectionMode) {
        const int answer = runModal(confirm);
        if (!self || closing_)
            return;
        if (answer != QDialog::Accepted) {
            enableActions(true);
            (sem ? m_semOffsetState : m_fcOffsetState) = kMaintDeclined;
            return;
        }
    }
    const int timer = sem ? IDT_SEM_OFFSET_POLL : IDT_FC_OFFSET_POLL;
    auto* progress = new CDlgFsmMaintC(this, this);
    (sem ? m_semProgress : m_fcProgress) = progress;
    progress->show();
    progress->SetMessage(caption,
                         sem ? QStringLiteral("Now adjusting SEM offset... \nif you want to stop, Click [Cancel] button")
                             : QStringLiteral("Now adjusting FC offset... \nif you want to stop, Click [Cancel] button"),
                         timer, m_sensorNo);
    SendHeadMassRange();
    if (!self || closing_)
        return;
    sem ? SendSemOffsetSequence() : SendFcOffsetSequence();
    if (!self || closing_)
        return;
    (sem ? m_lastSemStatus : m_lastFcStatus).clear();
    timers_.SetTimer(timer, 3000);
}

void CDlgSensUnitMaint::SendHeadMassRange()
{
    send(headMassRangeCommand(QByteArray(doc_.SensorTypeCopy.name)), QStringLiteral("Type"));
}

bool CDlgSensUnitMaint::sendSteps(const Step* steps, int count)
{
    // Command by command: a refused one is reported and the rest still go.
    QPointer<CDlgSensUnitMaint> self(this);
    for (int k = 0; k < count; ++k) {
        send(steps[k].command, QString::fromLatin1(steps[k].label));
        if (!self || closing_)
            return false;
    }
    return true;
}

void CDlgSensUnitMaint::SendFcOffsetSequence()
{
    static constexpr Step kSteps[] = {
        {"SF", "FC select"}, {"R1", "RF Power on"}, {"SD3", "MES Speed Set"}, {"GC1", "FC offset"}};
    sendSteps(kSteps, 4);
}

void CDlgSensUnitMaint::SendSemOffsetSequence()
{
    static constexpr Step kSteps[] = {{"SS", "SEM select"},
                                      {"R1", "RF Power on"},
                                      {"S1", "SM Power on"},
                                      {"SD3", "MES Speed Set"},
                                      {"GC2", "SEM offset"}};
    sendSteps(kSteps, 5);
}

void CDlgSensUnitMaint::SendStopSequence(int kind)
{
    static constexpr Step kSteps[] = {
        {"GC0", "Base Line Revision Forced completion"}, {"R0", "RF Power off"}, {"S0", "SM Power off"}};
    sendSteps(kSteps, kind == 2 ? 3 : 2);
}

void CDlgSensUnitMaint::OnTimer(int id)
{
    // A tick while an exchange of this window waits for its reply would be
    // a second exchange with the sensor: it is skipped.
    if (closing_ || exchanges_ > 0)
        return;
    QPointer<CDlgSensUnitMaint> self(this);
    if ((id == IDT_FC_OFFSET_POLL || id == IDT_SEM_OFFSET_POLL) && MaintStopMarker == 0) {
        const bool sem = id == IDT_SEM_OFFSET_POLL;
        QString status;
        if (ReadAdjustStatus(status, id) && self && !closing_) {
            QString& last = sem ? m_lastSemStatus : m_lastFcStatus;
            if (status == QLatin1String("3")) {
                last = status;
            } else if (status == QLatin1String("1") && last == QLatin1String("3")) {
                timers_.KillTimer(id);
                endBox(sem ? m_semProgress : m_fcProgress);
                SendStopSequence(sem ? 2 : 1);
                if (self && !closing_) {
                    Exchange running(this);
                    doc_.SetRecipe();
                }
                if (self && !closing_)
                    ShowStepResult(sem ? 2 : 1);
                if (self)
                    last.clear();
            }
        }
    } else if (id == IDT_MASS_TABLE_WAIT) {
        timers_.KillTimer(id);
        endBox(m_massTableBox);
        {
            Exchange running(this);
            doc_.SetRecipe();
        }
        if (self && !closing_)
            ShowStepResult(3);
    }
    MaintStopMarker = 0;
}

bool CDlgSensUnitMaint::ReadAdjustStatus(QString& status, int timerId)
{
    QPointer<CDlgSensUnitMaint> self(this);
    QByteArray reply;
    int got = 0;
    {
        Exchange running(this);
        got = commands().SendCommandLen("DS", 21, reply);
    }
    if (!self)
        return false;
    bool ok = got == 21 && reply.size() == 21;
    if (ok) {
        commands().ReportSuccess();
        status = QString(QLatin1Char(reply[14]));
    } else {
        // The adjustment stops first, so the plant sees the fault after the
        // stop commands, and the box comes last.
        if (timerId != 0 && !closing_)
            FinishMaintStep(timerId, m_sensorNo);
        if (self)
            commands().ReportFailure(QStringLiteral("Sensor%1\n").arg(m_sensorNo) + QStringLiteral(" DS")
                                     + kReadErrorText);
    }
    if (!self)
        return false;
    pause(10);
    return ok && self;
}

bool CDlgSensUnitMaint::ReadStatusBlock(const QByteArray& command, std::array<QString, 4>& readings, int timerId)
{
    QPointer<CDlgSensUnitMaint> self(this);
    QByteArray reply;
    int got = 0;
    {
        Exchange running(this);
        got = commands().SendCommandLen(command, 75, reply);
    }
    if (!self)
        return false;
    const bool ok = got == 75 && reply.size() == 75;
    if (ok) {
        commands().ReportSuccess();
        for (int k = 0; k < 4; ++k)
            readings[size_t(k)] = QString::fromLatin1(reply.mid(21 + 12 * k, 11));
    } else {
        if (timerId != 0 && !closing_)
            FinishMaintStep(timerId, m_sensorNo);
        readings.fill(QString::fromLatin1(kReadingPlaceholder));
        if (self)
            commands().ReportFailure(QStringLiteral("Sensor%1\n ").arg(m_sensorNo) + QString::fromLatin1(command)
                                     + kReadErrorText);
    }
    if (!self)
        return false;
    pause(10);
    return ok;
}

void CDlgSensUnitMaint::RequestFinishMaintStep(int timerId, int sensorNo)
{
    whenIdle([this, timerId, sensorNo] { FinishMaintStep(timerId, sensorNo); });
}

void CDlgSensUnitMaint::FinishMaintStep(int timerId, int /*sensorNo*/)
{
    if (timerId != IDT_FC_OFFSET_POLL && timerId != IDT_SEM_OFFSET_POLL)
        return;
    const bool sem = timerId == IDT_SEM_OFFSET_POLL;
    MaintStopMarker = timerId;
    timers_.KillTimer(timerId);
    QPointer<CDlgSensUnitMaint> self(this);
    SendStopSequence(sem ? 2 : 1);
    if (!self)
        return;
    endBox(sem ? m_semProgress : m_fcProgress);
    (sem ? m_lastSemStatus : m_lastFcStatus).clear();
    enableActions(true);
    (sem ? m_semOffsetState : m_fcOffsetState) = kMaintStopped;
}

void CDlgSensUnitMaint::ShowStepResult(int kind)
{
    static const QString kTexts[] = {
        QStringLiteral("FC offset Adjustment is finished."), QStringLiteral("SEM offset Adjustment is finished."),
        QStringLiteral("Table of Mass No.\n Calibration is initialized."),
        QStringLiteral("Table of Mass No.\n Calibration is failed.")};
    if (kind < 1 || kind > 4)
        return;
    const QString caption = (kind == 1 ? kFcCaption : kind == 2 ? kSemCaption : kMassTableCaption).arg(m_sensorNo);
    QPointer<CDlgSensUnitMaint> self(this);
    if (!m_inspectionMode) {
        CDlgFsmMaintO box(this);
        box.setMessage(caption, kTexts[kind - 1]);
        runModal(box);
        if (!self)
            return;
    }
    enableActions(true);
    if (kind == 1)
        m_fcOffsetState = kMaintFinished;
    else if (kind == 2)
        m_semOffsetState = kMaintFinished;
}

// ---- the mass-number table

void CDlgSensUnitMaint::OnBnClickedInitMassTable()
{
    whenIdle([this] {
        const QString caption = kMassTableCaption.arg(m_sensorNo);
        QPointer<CDlgSensUnitMaint> self(this);
        enableActions(false);
        for (const QString& text : {QStringLiteral("Initialize Mass No. Calibration.\n Are you sure?"),
                                    QStringLiteral("Are you sure?")}) {
            CDlgFsmMaintOc confirm(this);
            confirm.setMessage(caption, text);
            const int answer = runModal(confirm);
            if (!self || closing_)
                return;
            if (answer != QDialog::Accepted) {
                enableActions(true);
                return;
            }
            pause(10);
            if (!self || closing_)
                return;
        }
        endBox(m_massTableBox);
        m_massTableBox = new CDlgFsmMaint(this);
        SendInitMassTableQuiet();
        if (!self || closing_)
            return;
        pause(1000);
        if (!self || closing_)
            return;
        int acknowledged = 0;
        for (int k = 0; k < 3 && !acknowledged; ++k) {
            acknowledged = SendInitMassTable();
            if (!self || closing_)
                return;
        }
        if (!acknowledged) {
            ShowStepResult(4);
            return;
        }
        m_massTableBox->show();
        m_massTableBox->SetMessage(caption, QStringLiteral("Now Initializing Mass No.\n Calibration..."));
        timers_.SetTimer(IDT_MASS_TABLE_WAIT, 10000);
    });
}

void CDlgSensUnitMaint::SendInitMassTableQuiet()
{
    send("IN1a", kMassTableLabel);
}

int CDlgSensUnitMaint::SendInitMassTable()
{
    return send("IN1", kMassTableLabel);
}

// ---- the status readings

void CDlgSensUnitMaint::OnBnClickedStatusCheck()
{
    whenIdle([this] {
        CDlgStateConf box(this);
        QPointer<CDlgSensUnitMaint> self(this);
        for (int block = 0; block < 4; ++block) {
            std::array<QString, 4> readings;
            ReadStatusBlock(QByteArray("DP12") + char('0' + block), readings, 0);
            if (!self || closing_)
                return;
            for (int k = 0; k < 4; ++k)
                box.m_values[size_t(block * 4 + k)] = readings[size_t(k)];
        }
        box.m_sensorNo = m_sensorNo;
        box.OnInitDialog();
        runModal(box);
    });
}

} // namespace ztx
