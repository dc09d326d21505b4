#include "frames/gui/eqp_map_dlg.h"

#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/durable_file.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "platform/program_folder.h"
#include "settings/app_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace ztx {

// The picture area: it draws the plant picture and the icons the dialog
// laid out, and hands the mouse buttons to the dialog.
class EqpMapFrame : public QWidget
{
public:
    explicit EqpMapFrame(CEqpMapDlg* dialog) : QWidget(dialog), dialog_(dialog) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        dialog_->drawFrame(painter);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint global = mapToGlobal(event->position().toPoint());
        if (event->button() == Qt::LeftButton)
            dialog_->OnLButtonUp(global);
        else if (event->button() == Qt::RightButton)
            dialog_->OnRButtonUp(global);
    }

private:
    CEqpMapDlg* dialog_;
};

namespace {

constexpr int SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
              SB_THUMBTRACK = 5;

QColor colorOf(quint32 colorref)
{
    return QColor(int(colorref & 0xff), int((colorref >> 8) & 0xff), int((colorref >> 16) & 0xff));
}

// The title of a sensor window that a click on sensor n's icon brings up:
// "Sensor" and the number as a whole number, and a connected or measuring mark.
bool titleNamesSensor(const QString& title, int n)
{
    static const QRegularExpression sensor(QStringLiteral("Sensor (\\d+)"));
    bool named = false;
    for (auto it = sensor.globalMatch(title); it.hasNext();) {
        if (it.next().captured(1).toInt() == n) {
            named = true;
            break;
        }
    }
    if (!named)
        return false;
    for (const char* mark : {"\xe6\x8e\xa5\xe7\xb6\x9a\xe4\xb8\xad", "\xe6\xb8\xac\xe5\xae\x9a\xe4\xb8\xad", "connecting",
                             "measuring"})
        if (title.contains(QString::fromUtf8(mark)))
            return true;
    return false;
}

bool within(const QRect& r, const QPoint& p)
{
    // Edges included on every side.
    return p.x() >= r.left() && p.x() <= r.left() + r.width() && p.y() >= r.top() && p.y() <= r.top() + r.height();
}

} // namespace

CEqpMapDlg::CEqpMapDlg(AppState& app, const QString& iniPath, std::function<int(int n)> deviceAlarm, QWidget* parent)
    : QDialog(parent), app_(app), iniPath_(iniPath), deviceAlarm_(std::move(deviceAlarm)),
      timers_([this](int id) { OnTimer(id); }, this)
{
    setObjectName(QStringLiteral("id_381"));
    setWindowTitle(QStringLiteral("EQP MAP"));
    setModal(false);
    resize(dlu(802, 425));
    ok_ = placeControl(new QPushButton(QStringLiteral("OK")), this, QStringLiteral("id_1"), 745, 7, 50, 14);
    ok_->hide();
    close_ = placeControl(new QPushButton(QStringLiteral("Close")), this, QStringLiteral("id_2"), 745, 7, 50, 14);
    editBox_ = placeControl(new QCheckBox(QStringLiteral("Edit Mode")), this, QStringLiteral("id_2452"), 7, 7, 60, 10);
    combo_ = placeControl(new QComboBox, this, QStringLiteral("id_2453"), 72, 6, 40, 12);
    for (int n = 1; n <= kSensors; ++n)
        combo_->addItem(QString::number(n));
    hint_ = placeControl(new QLabel(QStringLiteral("Left Click : Set\nRight Click : Unset")), this,
                         QStringLiteral("id_2454"), 120, 4, 90, 20);
    list_ = placeControl(new QListWidget, this, QStringLiteral("id_2455"), 7, 30, 110, 385);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    frame_ = placeControl(new EqpMapFrame(this), this, QStringLiteral("id_2456"), 130, 30, 660, 385);
    hBar_ = placeControl(new QScrollBar(Qt::Horizontal), this, QStringLiteral("id_1072"), 130, 415, 660, 10);
    vBar_ = placeControl(new QScrollBar(Qt::Vertical), this, QStringLiteral("id_1074"), 790, 30, 10, 385);
    for (QScrollBar* bar : {hBar_, vBar_}) {
        bar->setSingleStep(1);
        bar->setPageStep(5);
        connect(bar, &QScrollBar::valueChanged, this, [this] { frame_->update(); });
    }
    connect(ok_, &QPushButton::clicked, this, &CEqpMapDlg::accept);
    connect(close_, &QPushButton::clicked, this, &CEqpMapDlg::reject);
    connect(editBox_, &QCheckBox::clicked, this, [this] { OnEditMode(); });
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int i) { OnSelectSensor(i); });

    // Creation.
    LoadMapSettings();
    for (int n = 1; n <= kSensors; ++n) {
        const int state = StateOf(n);
        CreateSensorIcon(n, label(n), state);
        lastState_[size_t(n)] = state;
        list_->addItem(QStringLiteral("RGA%1    ").arg(n, 2, 10, QLatin1Char('0')) + label(n));
        list_->addItem(QString::fromLatin1(eqpMapStateText(state)));
        list_->addItem(QString());
    }
    editMode_ = false;
    selected_ = 1;
    hint_->hide();
    combo_->setCurrentIndex(0);
    combo_->setEnabled(false);
    OnKickIdle();
    timers_.SetTimer(kRefreshTimerId, kRefreshMs);
}

CEqpMapDlg::~CEqpMapDlg()
{
    timers_.KillAll();
    SaveMapSettings();
}

QString CEqpMapDlg::label(int n) const
{
    return fromCp932(app_.chamberNames.ChamberName[size_t(n)]).left(100);
}

QString CEqpMapDlg::iconPath(int n) const
{
    return programFile(QStringLiteral("RGA%1.bmp").arg(n, 2, 10, QLatin1Char('0')));
}

QWidget* CEqpMapDlg::frameWidget() const
{
    return frame_;
}

void CEqpMapDlg::LoadMapSettings()
{
    settings_ = loadEqpMapSettings(PrivateProfileFile::load(iniPath_));
}

bool CEqpMapDlg::SaveMapSettings()
{
    QString error;
    if (writeEqpMapSettings(settings_, iniPath_, &error))
        return true;
    MessageBox(QStringLiteral("[%1] cannot be written.\n%2").arg(QDir::toNativeSeparators(iniPath_), error),
               MB_OK | MB_ICONEXCLAMATION);
    return false;
}

EqpMapSensorState CEqpMapDlg::StateOf(int n) const
{
    const CPendrixZTXDoc* doc = app_.SensorDocument[size_t(n)];
    return eqpMapSensorState(deviceAlarm_ ? deviceAlarm_(n) : 0, doc != nullptr, doc && doc->Measuring != 0,
                             app_.SensorConnected[size_t(n)] == 1);
}

QFont CEqpMapDlg::CreateLabelFont(const QString& face, int height)
{
    QFont font(face);
    font.setPixelSize(height);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void CEqpMapDlg::DrawTextCentered(QPainter& painter, const QString& text, int width, int y)
{
    const int x = (width - painter.fontMetrics().horizontalAdvance(text)) / 2;
    painter.drawText(QRect(x, y, width, painter.fontMetrics().height()), Qt::AlignLeft | Qt::AlignTop, text);
}

QImage CEqpMapDlg::drawIcon(int sensor, const QString& label, int state)
{
    QImage icon(kIconSide, kIconSide, QImage::Format_RGB32);
    icon.fill(Qt::black);
    const QColor color = colorOf(eqpMapStateColor(state));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The frame: one pixel of the state colour round a white field, the last
    // row and column left black.
    p.fillRect(QRect(0, 0, 63, 63), color);
    p.fillRect(QRect(1, 1, 61, 61), Qt::white);
    // The sensor head: a closed outline filled in the state colour.
    const QPoint outline[] = {{2, 12},  {8, 12},  {8, 10},  {12, 10}, {12, 12}, {20, 12}, {20, 3},  {59, 3}, {59, 29},
                              {20, 29}, {20, 20}, {12, 20}, {12, 22}, {8, 22},  {8, 20},  {2, 20},  {2, 12}};
    p.setPen(QPen(color, 0));
    p.setBrush(color);
    p.drawPolygon(outline, int(std::size(outline)));
    p.setFont(CreateLabelFont(QStringLiteral("MS UI Gothic"), 16));
    p.setPen(color);
    DrawTextCentered(p, label, kIconSide, 30);
    DrawTextCentered(p, QStringLiteral("RGA %1").arg(sensor, 2, 10, QLatin1Char('0')), kIconSide, 44);
    return icon;
}

IconBits CEqpMapDlg::iconBits(const QImage& icon)
{
    IconBits bits{};
    for (int y = 0; y < kIconSide; ++y)
        for (int x = 0; x < kIconSide; ++x)
            if ((icon.pixel(x, y) & 0xffffff) == 0xffffff)
                bits[size_t(y * 8 + x / 8)] |= quint8(0x80 >> (x % 8));
    return bits;
}

bool CEqpMapDlg::CreateSensorIcon(int sensor, const QString& label, int state)
{
    const QByteArray file = monoIconFile(iconBits(drawIcon(sensor, label, state)), eqpMapStateColor(state));
    iconMemory_[size_t(sensor)] = QImage::fromData(file, "BMP");
    ++iconWrites_;
    QString error;
    if (writeFileDurably(iconPath(sensor), file, &error))
        return true;
    // Drawn from memory from now on; the operator hears of it once.
    if (!iconFailureReported_) {
        iconFailureReported_ = true;
        MessageBox(QStringLiteral("[%1] cannot be written.\n%2").arg(QDir::toNativeSeparators(iconPath(sensor)), error),
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

void CEqpMapDlg::showStateLine(int n, int state)
{
    const int line = 3 * (n - 1) + 1;
    delete list_->takeItem(line);
    list_->insertItem(line, QString::fromLatin1(eqpMapStateText(state)));
}

void CEqpMapDlg::OnTimer(int id)
{
    if (id != kRefreshTimerId)
        return;
    bool changed = false;
    for (int n = 1; n <= kSensors; ++n) {
        const int state = StateOf(n);
        if (state == lastState_[size_t(n)])
            continue;
        CreateSensorIcon(n, label(n), state);
        lastState_[size_t(n)] = state;
        showStateLine(n, state);
        changed = true;
    }
    if (changed) {
        // The paint loads the icon files again.
        ++paintsPosted_;
        PaintMap();
    }
    OnEditMode();
    combo_->setEnabled(editMode_);
    hint_->setVisible(editMode_);
}

void CEqpMapDlg::OnEditMode()
{
    if (app_.SettingsLocked) {
        editBox_->setChecked(false);
        editBox_->setEnabled(false);
        editMode_ = false;
    } else {
        editMode_ = editBox_->isChecked();
        editBox_->setEnabled(true);
    }
    combo_->setEnabled(editMode_);
    hint_->setVisible(editMode_);
}

void CEqpMapDlg::OnKickIdle()
{
    if (app_.SettingsLocked) {
        editBox_->setEnabled(false);
        combo_->setEnabled(false);
        editMode_ = false;
        editBox_->setChecked(false);
    } else {
        editBox_->setEnabled(true);
        combo_->setEnabled(editMode_);
    }
}

void CEqpMapDlg::OnSelectSensor(int index)
{
    selected_ = std::clamp(index + 1, 1, kSensors);
}

const QImage& CEqpMapDlg::picture()
{
    // Decoded again only when the file changed.
    const QString path = QDir(programFolder()).absoluteFilePath(fromCp932(settings_.fileName).trimmed());
    const QFileInfo info(path);
    if (path != pictureKey_ || info.lastModified() != pictureTime_) {
        pictureKey_ = path;
        pictureTime_ = info.lastModified();
        QImageReader reader(path);
        picture_ = reader.read();
        pictureBroken_ = picture_.isNull();
    }
    return picture_;
}

void CEqpMapDlg::PaintMap()
{
    list_->move(20, 50);
    const int w = list_->width();
    areaLeft_ = w + 40;
    areaTop_ = 50;
    areaWidth_ = std::max(0, width() - w - 60);
    areaHeight_ = std::max(0, height() - 70);
    const QImage& pic = picture();
    // A picture that cannot be decoded leaves the area empty, the icons on it.
    const int picWidth = pictureBroken_ ? areaWidth_ : pic.width();
    const int picHeight = pictureBroken_ ? areaHeight_ : pic.height();
    const auto fit = [](int picture, int area, int& shown, QScrollBar* bar) {
        if (picture > area) {
            shown = area;
            bar->setRange(0, picture - area);
            bar->show();
        } else {
            shown = picture;
            bar->setRange(0, 0);
            bar->hide();
        }
    };
    fit(picWidth, areaWidth_, shownWidth_, hBar_);
    fit(picHeight, areaHeight_, shownHeight_, vBar_);
    hBar_->setGeometry(areaLeft_, areaTop_ + shownHeight_, shownWidth_, 20);
    vBar_->setGeometry(areaLeft_ + shownWidth_, areaTop_, 20, shownHeight_);
    frame_->setGeometry(areaLeft_, areaTop_, shownWidth_, shownHeight_);
    for (int n = 1; n <= kSensors; ++n) {
        iconShown_[size_t(n)] = QImage();
        if (!settings_.sensor[size_t(n)].active)
            continue;
        QImage icon(iconPath(n));
        iconShown_[size_t(n)] = icon.isNull() ? iconMemory_[size_t(n)] : icon;
    }
    frame_->update();
}

void CEqpMapDlg::drawFrame(QPainter& painter)
{
    painter.fillRect(frame_->rect(), Qt::white);
    if (!pictureBroken_ && !picture_.isNull())
        painter.drawImage(QPoint(0, 0), picture_, QRect(hBar_->value(), vBar_->value(), areaWidth_, areaHeight_));
    for (int n = 1; n <= kSensors; ++n) {
        const EqpMapIcon& icon = settings_.sensor[size_t(n)];
        if (icon.active && !iconShown_[size_t(n)].isNull())
            painter.drawImage(QPoint(icon.x - hBar_->value(), icon.y - vBar_->value()), iconShown_[size_t(n)]);
    }
}

int CEqpMapDlg::horizontalPosition() const
{
    return hBar_->value();
}

int CEqpMapDlg::verticalPosition() const
{
    return vBar_->value();
}

void CEqpMapDlg::step(QScrollBar* bar, int code, int position)
{
    const int pos = bar->value();
    const int max = bar->maximum();
    switch (code) {
    case SB_LINEUP:
        if (pos >= 1)
            bar->setValue(pos - 1);
        break;
    case SB_LINEDOWN:
        if (pos < max)
            bar->setValue(pos + 1);
        break;
    case SB_PAGEUP:
        if (pos >= 1)
            bar->setValue(std::max(0, pos - 5));
        break;
    case SB_PAGEDOWN:
        if (pos < max)
            bar->setValue(std::min(max, pos + 5));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: bar->setValue(position); break;
    default: break;
    }
    PaintMap();
}

void CEqpMapDlg::OnHScroll(int code, int position)
{
    step(hBar_, code, position);
}

void CEqpMapDlg::OnVScroll(int code, int position)
{
    step(vBar_, code, position);
}

void CEqpMapDlg::OnLButtonUp(const QPoint& global)
{
    const QRect r(frame_->mapToGlobal(QPoint(0, 0)), frame_->size());
    if (!within(r, global))
        return;
    if (editMode_) {
        EqpMapIcon& icon = settings_.sensor[size_t(selected_)];
        icon.x = hBar_->value() + global.x() - r.left();
        icon.y = vBar_->value() + global.y() - r.top();
        icon.active = true;
        PaintMap();
        return;
    }
    QWidget* top = parentWidget();
    if (!top)
        return;
    for (int n = 1; n <= kSensors; ++n) {
        const EqpMapIcon& icon = settings_.sensor[size_t(n)];
        const QImage& image = iconShown_[size_t(n)];
        if (!icon.active)
            continue;
        const QRect place(r.left() + icon.x - hBar_->value(), r.top() + icon.y - vBar_->value(), image.width(),
                          image.height());
        if (!within(place, global))
            continue;
        for (QMdiSubWindow* window : top->findChildren<QMdiSubWindow*>())
            if (titleNamesSensor(window->windowTitle(), n))
                window->showMaximized();
    }
}

void CEqpMapDlg::OnRButtonUp(const QPoint& global)
{
    const QRect r(frame_->mapToGlobal(QPoint(0, 0)), frame_->size());
    if (!editMode_ || !within(r, global))
        return;
    settings_.sensor[size_t(selected_)] = EqpMapIcon{};
    PaintMap();
}

void CEqpMapDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PaintMap();
}

void CEqpMapDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PaintMap();
}

void CEqpMapDlg::reject()
{
    hide();
}

void CEqpMapDlg::accept()
{
    hide();
}

} // namespace ztx
