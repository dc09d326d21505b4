#include "alarms/gui/dlg_alm_disp.h"

#include "alarms/alarm_log.h"
#include "alarms/alarm_sensor_windows.h"
#include "alarms/gui/dialog_template.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"
#include "platform/rolling_log.h"
#include "sensorlink/sensor_messages.h"
#include "settings/app_state.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace ztx {

namespace {

// Every row of the list as high as the others, so that exactly eleven fill it.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    int height_;
};

// The template's list area is 570 x 96 dialog units at 0, 12.
constexpr int kListX = 0, kListY = 12, kListWidth = 570, kListHeight = 96;

// The parts the step loop wakes up for while nothing else happens, so that
// the guard is looked at.
constexpr int kStepWakeMs = 50;

} // namespace

AlarmListView::AlarmListView(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("id_1608"));
    setSortingEnabled(false);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    const QRect area = dluRect(kListX, kListY, kListWidth, kListHeight);
    const int frame = frameWidth();
    rowHeight_ = (area.height() - 2 * frame) / kVisibleRows;
    setItemDelegate(new FixedRowDelegate(rowHeight_, this));
    setGeometry(area.x(), area.y(), area.width(), kVisibleRows * rowHeight_ + 2 * frame);
}

int AlarmListView::topIndex()
{
    executeDelayedItemsLayout();
    return verticalScrollBar()->value();
}

void AlarmListView::setTopIndex(int index)
{
    // The range of the scroll bar follows the rows only once laid out.
    executeDelayedItemsLayout();
    updateGeometries();
    verticalScrollBar()->setValue(std::max(0, index));
}

} // namespace ztx

using namespace ztx;

CDlgAlmDisp::CDlgAlmDisp(QWidget* owner, Context context)
    : QDialog(owner, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(std::move(context)), timers_([this](int id) { OnTimer(id); }, this)
{
    setTemplate(this, 574, 130, QStringLiteral("Alarm Display"), terminalFont());
    QPushButton* ok = addButton(this, 1, QStringLiteral("OK"), 216, 114, 50, 12, true);
    list_ = new AlarmListView(this);
    QLabel* header =
        addStatic(this, 0,
                  QStringLiteral("Time      Sensor              T.P.             CH    m/z        P.P.             Status"),
                  3, 3, 330, 8);
    // The titles stand over the list's columns only when none is cut off.
    header->resize(std::max(header->width(), header->sizeHint().width()), header->height());
    resetButton_ = addButton(this, 1029, QStringLiteral("Reset Error"), 288, 114, 66, 12);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(resetButton_, &QPushButton::clicked, this, &CDlgAlmDisp::OnBnClickedLocalRemoteStep);
    // The end of the program ends a Reset Error run as a close does.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { releasing_ = releasing_ || running_; });
    OnInitDialog(owner);
}

CDlgAlmDisp::~CDlgAlmDisp() = default;

void CDlgAlmDisp::OnInitDialog(QWidget* owner)
{
    if (owner) {
        // The top on the main window's client area; the right edge follows
        // once the window is shown and its frame known.
        move(pos().x(), owner->window()->mapToGlobal(QPoint(0, 0)).y());
    }
    LoadTodayAlarmFiles();
}

void CDlgAlmDisp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (placed_ || !parentWidget())
        return;
    placed_ = true;
    const QRect main = parentWidget()->window()->frameGeometry();
    const QRect own = frameGeometry();
    move(main.left() + main.width() - own.width(), own.top());
}

bool CDlgAlmDisp::event(QEvent* event)
{
    if (event->type() == messageEventType(WM_ALARMDISP_RELOAD)) {
        OnReloadAlarmFiles();
        return true;
    }
    return QDialog::event(event);
}

void CDlgAlmDisp::AddLine(const QByteArray& line)
{
    const int top = list_->topIndex();
    const int count = list_->count();
    // Delete before the insert: the list holds at most 1,001 lines.
    const bool deleted = count > kLineCap;
    if (deleted)
        delete list_->takeItem(0);
    list_->addItem(fromCp932(line));
    const int added = list_->count() - 1;
    // Follow the new line only when the last line stood on the bottom row;
    // otherwise the same lines stay in view.
    if (!deleted)
        list_->setTopIndex(added - top == AlarmListView::kVisibleRows ? added : top);
    else
        list_->setTopIndex(added - top == AlarmListView::kVisibleRows - 1 ? added : top - 1);
}

void CDlgAlmDisp::LoadTodayAlarmFiles()
{
    // With the log off there is no folder: nothing is read (and never the
    // current folder).
    if (context_.alarmLogFolder.isEmpty())
        return;
    const QDate today = CTime::GetCurrentTime().date();
    QMap<int, QString> files;
    for (const LogFileEntry& entry : listLogFiles(context_.alarmLogFolder, CLog::LogFileName()))
        if (entry.day == today)
            files.insert(entry.number, entry.path);

    int last = 0;
    // Numbers from 01 up; the load stops at the first one missing.
    for (int n = 1; files.contains(n); ++n) {
        QFile file(files.value(n));
        if (!file.open(QIODevice::ReadOnly))
            break;
        file.readLine(); // the header
        while (!file.atEnd()) {
            QByteArray line = file.readLine();
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.isEmpty())
                break;
            list_->addItem(fromCp932(line));
            last = list_->count() - 1;
            // Unlike AddLine, the load deletes after the insert: 1,000 lines at most.
            if (list_->count() > kLineCap) {
                delete list_->takeItem(0);
                --last;
            }
        }
    }
    list_->setTopIndex(last);
}

void CDlgAlmDisp::OnReloadAlarmFiles()
{
    list_->clear();
    LoadTodayAlarmFiles();
}

CPendrixZTXDoc* CDlgAlmDisp::documentOf(int sensor) const
{
    if (sensor < 1 || sensor > kSensors)
        return nullptr;
    if (context_.sensors)
        return context_.sensors->SensorDocument(sensor);
    return context_.app ? context_.app->SensorDocument[size_t(sensor)] : nullptr;
}

void CDlgAlmDisp::OnBnClickedLocalRemoteStep()
{
    if (running_ || !context_.app)
        return;
    QPointer<CDlgAlmDisp> self(this);
    running_ = true;
    resetButton_->setEnabled(false);
    for (int n = 1; n <= kSensors && !releasing_; ++n) {
        if (!context_.app->SensorConnected[size_t(n)])
            continue;
        CPendrixZTXDoc* doc = documentOf(n);
        if (!doc || doc->ErrorReportOpen != 1)
            continue;
        if (context_.sensors)
            context_.sensors->DestroySensorErrorReport(n);
        doc->ErrorReportOpen = 0;
        if (doc->RemoteMode)
            runStep(n);
        if (!self)
            return; // destroyed with its owner inside the loop
    }
    running_ = false;
    resetButton_->setEnabled(true);
    if (releasing_)
        deleteLater();
}

void CDlgAlmDisp::runStep(int sensor)
{
    QPointer<CDlgAlmDisp> self(this);
    LocalRemoteStepPhase = 1;
    LocalRemoteStepSensor = sensor;
    timers_.SetTimer(kStepTimerId, kStepTimerMs);
    const quint32 start = GetTickCount();
    QTimer wake;
    wake.start(kStepWakeMs);
    for (;;) {
        if (tickElapsed(GetTickCount(), start) > kStepGuardMs) {
            // The abandoned step is not stopped: timer 1 goes on with it
            // until the next sensor's step takes the timer over.
            ztx::MessageBox(QStringLiteral("Local_Remote_Step Error %1").arg(LocalRemoteStepPhase), MB_OK);
            return;
        }
        if (LocalRemoteStepPhase == 0)
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!self || releasing_)
            return;
    }
}

void CDlgAlmDisp::OnTimer(int id)
{
    if (id != kStepTimerId)
        return;
    // A Local or Remote command that asks the operator keeps ticks coming:
    // they must not run the command a second time.
    if (inModeCommand_)
        return;
    const int n = LocalRemoteStepSensor;
    CPendrixZTXDoc* doc = documentOf(n);
    if (LocalRemoteStepPhase != 0 && !doc) {
        // The sensor window was closed during its step.
        LocalRemoteStepPhase = 0;
        timers_.KillTimer(kStepTimerId);
        return;
    }
    QPointer<CDlgAlmDisp> self(this);
    switch (LocalRemoteStepPhase) {
    case 1:
        LocalRemoteStepPhase = 2;
        inModeCommand_ = true;
        if (context_.sensors)
            context_.sensors->OnLocalMode(n);
        if (self)
            inModeCommand_ = false;
        break;
    case 2:
        if (doc->RemoteMode == 0)
            LocalRemoteStepPhase = 3;
        break;
    case 3:
        LocalRemoteStepPhase = 0;
        timers_.KillTimer(kStepTimerId);
        inModeCommand_ = true;
        if (context_.sensors)
            context_.sensors->OnRemoteMode(n);
        if (self)
            inModeCommand_ = false;
        break;
    default:
        break;
    }
}

void CDlgAlmDisp::OnOK()
{
    hide();
    Release();
}

void CDlgAlmDisp::Release()
{
    if (releasing_ && !running_)
        return;
    hide();
    const bool wasReleasing = releasing_;
    releasing_ = true;
    if (!wasReleasing)
        emit released();
    // A Reset Error run frees the window itself once its loop has returned.
    if (!running_)
        deleteLater();
}
