#include "frames/gui/sensor_control_bar.h"

#include "platform/gui/dialog_units.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <array>
#include <iterator>

namespace ztx {

namespace {

// Faces of the lamps by state (Off, On, Error, Inactive); an invalid colour
// where the lamp has no picture.
struct LampKind
{
    int id;
    char letter;
    int x;
    QColor faces[4];
};

const QColor kNone;
const QColor kGrey(160, 160, 160);

const LampKind kLamps[9] = {
    {IDC_LAMP_FILAMENT, 'F', 50, {QColor(0, 100, 0), QColor(0, 255, 0), QColor(255, 0, 0), kGrey}},
    {IDC_LAMP_SEM, 'S', 72, {QColor(0, 100, 0), QColor(0, 255, 0), QColor(255, 0, 0), kGrey}},
    {IDC_LAMP_RF, 'R', 94, {QColor(0, 100, 0), QColor(0, 255, 0), QColor(255, 0, 0), kGrey}},
    {IDC_LAMP_TP_INTERLOCK, 'P', 116, {QColor(128, 0, 0), QColor(255, 0, 0), kNone, kGrey}},
    {IDC_LAMP_EXT_INTERLOCK, 'E', 138, {QColor(128, 0, 0), QColor(255, 0, 0), kNone, kGrey}},
    {IDC_LAMP_MEASURE, 'M', 219, {QColor(0, 100, 0), QColor(0, 255, 0), QColor(255, 0, 0), kGrey}},
    {IDC_LAMP_PP_ERROR, 'E', 247, {QColor(128, 0, 0), QColor(255, 0, 0), kNone, kGrey}},
    {IDC_LAMP_PP_WARNING, 'W', 267, {QColor(128, 128, 0), QColor(255, 255, 0), kNone, kGrey}},
    {IDC_LAMP_TP_SETPOINT, 'T', 287, {QColor(160, 80, 0), QColor(255, 165, 0), kNone, kGrey}},
};

const LampKind* kindOf(int id)
{
    for (const LampKind& k : kLamps)
        if (k.id == id)
            return &k;
    return nullptr;
}

} // namespace

QColor lampFaceColor(int id, int state)
{
    const LampKind* k = kindOf(id);
    if (!k || state < 0 || state > 3)
        return {};
    return k->faces[state];
}

namespace {

QImage drawLampPicture(const LampKind& k, const QColor& face)
{
    QImage picture(11, 11, QImage::Format_RGB32);
    picture.fill(face);
    QPainter p(&picture);
    p.setPen(face.darker(220));
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, 11, 11), Qt::AlignCenter, QString(QLatin1Char(k.letter)));
    return picture;
}

} // namespace

QImage lampPicture(int id, int state)
{
    const LampKind* k = kindOf(id);
    const QColor face = lampFaceColor(id, state);
    if (!k || !face.isValid())
        return {};
    // The pictures are drawn once for the program, as the windows load
    // theirs once: the document and the replies set the lamps on every
    // record, 32 windows ten times a second.
    static std::array<std::array<QImage, 4>, std::size(kLamps)> drawn;
    QImage& picture = drawn[size_t(k - kLamps)][size_t(state)];
    if (picture.isNull())
        picture = drawLampPicture(*k, face);
    return picture;
}

SensorControlBar::SensorControlBar(QWidget* parent)
    : QWidget(parent),
      fil_(new QPushButton(QStringLiteral("FIL"), this)),
      mes_(new QPushButton(QStringLiteral("MES"), this))
{
    setObjectName(QStringLiteral("id_103"));
    setWindowTitle(QStringLiteral("Sensor Control"));
    setFixedSize(std::max(dluX(214), 300), std::max(dluY(19), 32));
    fil_->setObjectName(QStringLiteral("id_1010"));
    fil_->setCheckable(true);
    fil_->setGeometry(5, 6, 40, 20);
    mes_->setObjectName(QStringLiteral("id_1022"));
    mes_->setCheckable(true);
    mes_->setGeometry(172, 6, 40, 20);
    mes_->setEnabled(false);
    for (size_t i = 0; i < lamps_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("id_%1").arg(kLamps[i].id));
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        label->setLineWidth(1);
        label->setGeometry(kLamps[i].x, 7, 13, 13);
        lamps_[i] = {kLamps[i].id, label, -1};
        // Every lamp Off at first, the measuring lamp Inactive.
        setLamp(kLamps[i].id, kLamps[i].id == IDC_LAMP_MEASURE ? LampInactive : LampOff);
    }
}

SensorControlBar::Lamp* SensorControlBar::find(int id)
{
    for (Lamp& l : lamps_)
        if (l.id == id)
            return &l;
    return nullptr;
}

const SensorControlBar::Lamp* SensorControlBar::find(int id) const
{
    for (const Lamp& l : lamps_)
        if (l.id == id)
            return &l;
    return nullptr;
}

bool SensorControlBar::setLamp(int id, int state)
{
    Lamp* lamp = find(id);
    if (!lamp)
        return false;
    // The same state again shows the same picture: nothing to draw.
    if (lamp->state == state)
        return true;
    const QImage picture = lampPicture(id, state);
    if (picture.isNull())
        return false;
    lamp->label->setPixmap(QPixmap::fromImage(picture));
    lamp->state = state;
    return true;
}

int SensorControlBar::lampState(int id) const
{
    const Lamp* lamp = find(id);
    return lamp ? lamp->state : -1;
}

QLabel* SensorControlBar::lamp(int id) const
{
    const Lamp* l = find(id);
    return l ? l->label : nullptr;
}

} // namespace ztx
