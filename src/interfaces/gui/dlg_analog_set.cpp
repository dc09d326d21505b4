#include "interfaces/gui/dlg_analog_set.h"

#include "interfaces/analog_input_model.h"
#include "measure/analog_input_conversion.h"
#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

QLabel* label(QWidget* parent, const char* text, int x, int y, int w, int h = 8)
{
    return placeControl(new QLabel(QString::fromLatin1(text)), parent, QString(), x, y, w, h);
}

bool exchangeReal(QLineEdit* edit, float& value)
{
    const Exchanged<double> e = exchangeNumber(edit->text());
    if (!e.ok()) {
        refuseEntry(edit, e.message);
        return false;
    }
    value = float(*e.value);
    return true;
}

QString realText(float v)
{
    return QString::number(double(v), 'g', 7);
}

} // namespace

CDlgAnalogSet::CDlgAnalogSet(bool automatic, QWidget* parent) : QDialog(parent)
{
    setObjectName(automatic ? QStringLiteral("CDlgAnalogSetRem") : QStringLiteral("CDlgAnalogSet"));
    setWindowTitle(QStringLiteral("Analog Input Setting"));
    setFont(dialogFont());
    const int width = automatic ? 430 : 214;
    setFixedSize(dlu(width, 220));
    sensorList_ = placeControl(new QComboBox, this, QStringLiteral("sensorList"), 7, 7, 60, 13);
    for (int n = 1; n <= 32; ++n)
        sensorList_->addItem(QStringLiteral("Sensor%1").arg(n));
    for (int c = 0; c < 2; ++c) {
        const int y = 26 + c * 86;
        const QString p = QStringLiteral("ch%1").arg(c + 1);
        placeControl(new QGroupBox(QStringLiteral("Analog ch%1").arg(c + 1)), this, QString(), 7, y, 200, 80);
        Channel& k = ch_[size_t(c)];
        k.pres = placeControl(new QRadioButton(QStringLiteral("Pres.")), this, p + QStringLiteral("Pres"), 14, y + 14,
                              40, 10);
        k.temp = placeControl(new QRadioButton(QStringLiteral("Temp. (")), this, p + QStringLiteral("Temp"), 14,
                              y + 36, 42, 10);
        k.linear = placeControl(new QRadioButton(QStringLiteral("Linear")), this, p + QStringLiteral("Linear"), 14,
                                y + 58, 40, 10);
        k.types = new QButtonGroup(this);
        k.types->addButton(k.pres, 0);
        k.types->addButton(k.temp, 1);
        k.types->addButton(k.linear, 2);
        k.gauge = placeControl(new QComboBox, this, p + QStringLiteral("Gauge"), 60, y + 12, 80, 13);
        for (const GaugeEntry& g : kGaugeList)
            k.gauge->addItem(QString::fromLatin1(g.name));
        k.tmax = placeControl(new QLineEdit, this, p + QStringLiteral("Tmax"), 60, y + 34, 34, 12);
        label(this, "-", 97, y + 36, 5);
        k.tmin = placeControl(new QLineEdit, this, p + QStringLiteral("Tmin"), 104, y + 34, 34, 12);
        label(this, ") /10 x V", 141, y + 36, 40);
        k.a = placeControl(new QLineEdit, this, p + QStringLiteral("A"), 60, y + 56, 44, 12);
        label(this, "x V + ", 107, y + 58, 24);
        k.b = placeControl(new QLineEdit, this, p + QStringLiteral("B"), 132, y + 56, 44, 12);
        connect(k.types, &QButtonGroup::idClicked, this, [this, c](int type) { onTypeClicked(c, type); });
        connect(k.gauge, &QComboBox::activated, this, [this, c](int index) { onGaugeChosen(c, index); });
    }
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), this, QStringLiteral("id_1"), width / 2 - 60, 198,
                            50, 14);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel")), this, QStringLiteral("id_2"),
                                width / 2 + 10, 198, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgAnalogSet::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(sensorList_, &QComboBox::activated, this, &CDlgAnalogSet::onSensorChosen);
}

bool CDlgAnalogSet::OnInitDialog()
{
    m_Shown = 0;
    sensorList_->setCurrentIndex(0);
    ShowSensor();
    return true;
}

void CDlgAnalogSet::ShowSensor()
{
    filling_ = true;
    const AnalogInputSetting& s = m_Setting[size_t(m_Shown)];
    for (int c = 0; c < 2; ++c) {
        const Channel& k = ch_[size_t(c)];
        const AnalogChannelSetting& a = s.ch[size_t(c)];
        k.types->setExclusive(false);
        k.pres->setChecked(a.Type == 0);
        k.temp->setChecked(a.Type == 1);
        k.linear->setChecked(a.Type == 2);
        k.types->setExclusive(true);
        const int entry = gaugeEntryOf(c == 0 ? s.GaugeKind : s.GaugeKind2, a.PRange, k.gauge->currentIndex());
        k.gauge->setCurrentIndex(entry);
        k.tmax->setText(QString::number(a.Tmax));
        k.tmin->setText(QString::number(a.Tmin));
        k.a->setText(realText(a.A));
        k.b->setText(realText(a.B));
    }
    filling_ = false;
    Update();
}

bool CDlgAnalogSet::StoreShown()
{
    AnalogInputSetting& s = m_Setting[size_t(m_Shown)];
    for (int c = 0; c < 2; ++c) {
        const Channel& k = ch_[size_t(c)];
        AnalogChannelSetting& a = s.ch[size_t(c)];
        if (!exchangeIntegerEdit(k.tmax, INT_MIN, INT_MAX, a.Tmax) || !exchangeIntegerEdit(k.tmin, INT_MIN, INT_MAX, a.Tmin)
            || !exchangeReal(k.a, a.A) || !exchangeReal(k.b, a.B))
            return false;
        if (k.types->checkedId() >= 0)
            a.Type = k.types->checkedId();
    }
    return true;
}

void CDlgAnalogSet::applyTypeEnabling()
{
    for (int c = 0; c < 2; ++c) {
        const Channel& k = ch_[size_t(c)];
        const int type = m_Setting[size_t(m_Shown)].ch[size_t(c)].Type;
        k.gauge->setEnabled(type == 0);
        k.tmax->setEnabled(type == 1);
        k.tmin->setEnabled(type == 1);
        k.a->setEnabled(type == 2);
        k.b->setEnabled(type == 2);
    }
}

void CDlgAnalogSet::Update()
{
    applyTypeEnabling();
}

void CDlgAnalogSet::onTypeClicked(int channel, int type)
{
    if (filling_)
        return;
    if (!StoreShown()) {
        ShowSensor();
        return;
    }
    m_Setting[size_t(m_Shown)].ch[size_t(channel)].Type = type;
    Update();
}

void CDlgAnalogSet::onGaugeChosen(int channel, int index)
{
    if (filling_)
        return;
    AnalogInputSetting& s = m_Setting[size_t(m_Shown)];
    const GaugeChoice g = gaugeChoiceOf(index);
    s.ch[size_t(channel)].PRange = g.PRange;
    (channel == 0 ? s.GaugeKind : s.GaugeKind2) = g.kind;
    Update();
}

void CDlgAnalogSet::onSensorChosen(int index)
{
    if (index == m_Shown)
        return;
    if (!StoreShown()) {
        // The list stays on the sensor whose value was refused.
        sensorList_->setCurrentIndex(m_Shown);
        return;
    }
    m_Shown = index;
    ShowSensor();
}

void CDlgAnalogSet::OnOK()
{
    if (!StoreShown())
        return;
    QDialog::accept();
}

// ---------------------------------------------------------------- extended

CDlgAnalogSetRem::CDlgAnalogSetRem(QWidget* parent) : CDlgAnalogSet(true, parent)
{
    placeControl(new QGroupBox(QStringLiteral("Automatic measurement condition")), this, QString(), 214, 26, 208, 118);
    startLabel_ = label(this, "Pressure value of\nauto-measurement-start", 220, 40, 98, 18);
    start_ = placeControl(new QLineEdit, this, QStringLiteral("startEdit"), 320, 40, 60, 12);
    start_->setMaxLength(10);
    startRange_ = placeControl(new QLabel, this, QStringLiteral("startRange"), 320, 55, 100, 8);
    endLabel_ = label(this, "Pressure value of\nauto-measurement-end", 220, 70, 98, 18);
    end_ = placeControl(new QLineEdit, this, QStringLiteral("endEdit"), 320, 70, 60, 12);
    endRange_ = placeControl(new QLabel, this, QStringLiteral("endRange"), 320, 85, 100, 8);
    const char* listNames[4] = {"startList1", "endList2", "startList3", "endList4"};
    for (int i = 0; i < 4; ++i) {
        lists_[size_t(i)] = placeControl(new QComboBox, this, QString::fromLatin1(listNames[i]), 320,
                                         i % 2 == 0 ? 40 : 70, 60, 13);
        connect(lists_[size_t(i)], &QComboBox::activated, this, [this] { Update(); });
    }
    delayLabel_ = label(this, "Delay time of\nmeasurement start and end", 220, 104, 98, 18);
    delay_ = placeControl(new QLineEdit, this, QStringLiteral("delayEdit"), 320, 104, 26, 12);
    label(this, " ( 0 -- 30 sec ) ", 349, 106, 70);
    placeControl(new QGroupBox(QStringLiteral("Vacuum gauge condition(Interlock)")), this, QString(), 214, 150, 208,
                 36);
    high_ = placeControl(new QRadioButton(QStringLiteral("High")), this, QStringLiteral("interlockHigh"), 226, 166,
                         50, 10);
    low_ = placeControl(new QRadioButton(QStringLiteral("Low")), this, QStringLiteral("interlockLow"), 290, 166, 50,
                        10);
    auto* interlock = new QButtonGroup(this);
    interlock->addButton(high_, 0);
    interlock->addButton(low_, 1);
}

bool CDlgAnalogSetRem::OnInitDialog()
{
    const QStringList texts = listPressureTexts(m_Unit);
    for (QComboBox* list : lists_) {
        list->clear();
        list->addItems(texts);
    }
    return CDlgAnalogSet::OnInitDialog();
}

void CDlgAnalogSetRem::ShowSensor()
{
    const AnalogAutoFields& f = m_Auto[size_t(m_Shown)];
    lists_[0]->setCurrentIndex(f.pgStart);
    lists_[1]->setCurrentIndex(f.pgEnd);
    lists_[2]->setCurrentIndex(f.jt1Start);
    lists_[3]->setCurrentIndex(f.jt1End);
    delay_->setText(QString::number(f.delay));
    CDlgAnalogSet::ShowSensor();
}

void CDlgAnalogSetRem::Update()
{
    applyTypeEnabling();
    const AnalogInputSetting& s = m_Setting[size_t(m_Shown)];
    const AnalogAutoFields& f = m_Auto[size_t(m_Shown)];
    const int entry = ch_[0].gauge->currentIndex();
    const int kind = s.GaugeKind;
    const bool listsPg = entry == 4, listsJt1 = entry == 0;
    const bool edits = !listsPg && !listsJt1;
    start_->setVisible(edits);
    end_->setVisible(edits);
    lists_[0]->setVisible(listsPg);
    lists_[1]->setVisible(listsPg);
    lists_[2]->setVisible(listsJt1);
    lists_[3]->setVisible(listsJt1);
    if (edits) {
        const int slot = vkdrRangeSlot(s.ch[0].PRange);
        const bool vkdr = kind == 5 && slot >= 0;
        start_->setText(vkdr ? f.vkdrStart[size_t(slot)] : f.igStart);
        end_->setText(vkdr ? f.vkdrEnd[size_t(slot)] : f.igEnd);
    }
    const QString range = pressureRangeText(entry, m_Unit);
    startRange_->setText(range);
    endRange_->setText(range);
    const int condition = kind >= 0 && kind < 6 ? f.interlock[size_t(kind)] : 0;
    high_->setChecked(condition == 0);
    low_->setChecked(condition != 0);
    // Only a gauge on ch1 drives the automatic measurement.
    const bool gauge = s.ch[0].Type == 0;
    for (QWidget* w : std::initializer_list<QWidget*>{startLabel_, endLabel_, delayLabel_, delay_, start_, end_,
                                                     lists_[0], lists_[1], lists_[2], lists_[3], high_, low_})
        w->setEnabled(gauge);
}

bool CDlgAnalogSetRem::ValidatePressures()
{
    AnalogAutoFields& f = m_Auto[size_t(m_Shown)];
    // 1.
    if (!CDlgAnalogSet::StoreShown())
        return false;
    qint32 delay = f.delay;
    if (!exchangeIntegerEdit(delay_, kMesDelayLow, kMesDelayHigh, delay))
        return false;
    const AnalogInputSetting& s = m_Setting[size_t(m_Shown)];
    const int kind = s.GaugeKind;
    // 2.-4.
    if (const std::optional<PressureLimits> limits = pressureLimits(kind, s.ch[0].PRange, m_Unit)) {
        for (QLineEdit* edit : {start_, end_}) {
            if (!pressureInLimits(edit->text(), *limits)) {
                MessageBox(pressureRangeMessage(*limits), MB_OK);
                return false;
            }
        }
        if (kind == 5) {
            const size_t slot = size_t(vkdrRangeSlot(s.ch[0].PRange));
            f.vkdrStart[slot] = start_->text();
            f.vkdrEnd[slot] = end_->text();
        } else {
            f.igStart = start_->text();
            f.igEnd = end_->text();
        }
    }
    // 5.
    if (kind >= 0 && kind < 6)
        f.interlock[size_t(kind)] = low_->isChecked() ? 1 : 0;
    f.delay = delay;
    // 6.
    f.pgStart = lists_[0]->currentIndex();
    f.pgEnd = lists_[1]->currentIndex();
    f.jt1Start = lists_[2]->currentIndex();
    f.jt1End = lists_[3]->currentIndex();
    return true;
}

} // namespace ztx
