#include "calibration/gui/dlg_con_pane.h"

#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"
#include "protocol/status_replies.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <vector>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

QLabel* staticText(QWidget* parent, const QString& text, int id, int x, int y, int w, int h)
{
    return placeControl(new QLabel(text, parent), parent, id < 0 ? QString() : idName(id), x, y, w, h);
}

QGroupBox* group(QWidget* parent, const QString& text, int id, int x, int y, int w, int h)
{
    auto* g = placeControl(new QGroupBox(text, parent), parent, id < 0 ? QString() : idName(id), x, y, w, h);
    g->lower();
    return g;
}

QButtonGroup* radioGroup(QWidget* parent, std::initializer_list<QRadioButton*> radios)
{
    auto* g = new QButtonGroup(parent);
    int k = 0;
    for (QRadioButton* r : radios)
        g->addButton(r, k++);
    return g;
}

// A radio group by its first button: the index checked, -1 for none.
int checkedIndex(const std::vector<QRadioButton*>& radios)
{
    for (size_t k = 0; k < radios.size(); ++k)
        if (radios[k]->isChecked())
            return int(k);
    return -1;
}

void checkIndex(const std::vector<QRadioButton*>& radios, int index)
{
    for (size_t k = 0; k < radios.size(); ++k) {
        QButtonGroup* g = radios[k]->group();
        if (g)
            g->setExclusive(false);
        radios[k]->setChecked(int(k) == index);
        if (g)
            g->setExclusive(true);
    }
}

QString numberText(float v)
{
    return QString::number(double(v), 'g', 6);
}

// An edit given its text, as by setText (not modified since), without
// laying out again a text it shows already: each opening of the panel
// fills every edit.
void setEditText(QLineEdit* edit, const QString& text)
{
    if (edit->text() == text)
        edit->setModified(false);
    else
        edit->setText(text);
}

} // namespace

std::function<Qt::KeyboardModifiers()>& CDlgConPane::keyboardModifiers()
{
    static std::function<Qt::KeyboardModifiers()> modifiers = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return modifiers;
}

CDlgConPane::CDlgConPane(ControlPanelLink& link, QWidget* parent) : QDialog(parent), link_(link)
{
    setObjectName(idName(131));
    setWindowTitle(QStringLiteral("Control Panel"));
    setFixedSize(dlu(254, 206));

    // The scale's numbers are painted above the slider, at fixed pixels.
    semLabel_ = staticText(this, QStringLiteral("SEM Voltage"), 1012, 3, 25, 50, 8);
    slider_ = placeControl(new QSlider(Qt::Horizontal, this), this, idName(1006), 52, 22, 107, 16);
    slider_->setTickPosition(QSlider::TicksBelow);
    down_ = placeControl(new QPushButton(QStringLiteral("<"), this), this, idName(1228), 47, 41, 14, 12);
    voltage_ = placeControl(new QLineEdit(this), this, idName(1013), 63, 41, 40, 12);
    up_ = placeControl(new QPushButton(QStringLiteral(">"), this), this, idName(1030), 105, 41, 14, 12);
    kv_ = staticText(this, QStringLiteral("kV"), 1014, 123, 43, 80, 8);

    group(this, QStringLiteral("Ion Collector"), -1, 7, 58, 70, 36);
    auto* sem = placeControl(new QRadioButton(QStringLiteral("SE&M"), this), this, idName(1004), 14, 68, 50, 10);
    auto* fc = placeControl(new QRadioButton(QStringLiteral("F&C"), this), this, idName(1005), 14, 80, 50, 10);
    radioGroup(this, {sem, fc});
    group(this, QStringLiteral("Filament"), -1, 82, 58, 60, 36);
    auto* f1 = placeControl(new QRadioButton(QStringLiteral("&1"), this), this, idName(1007), 89, 68, 40, 10);
    auto* f2 = placeControl(new QRadioButton(QStringLiteral("&2"), this), this, idName(1008), 89, 80, 40, 10);
    radioGroup(this, {f1, f2});
    group(this, QStringLiteral("Emission Current"), 1564, 147, 58, 92, 48);
    auto* e0 = placeControl(new QRadioButton(QStringLiteral("&100uA"), this), this, idName(1017), 154, 68, 70, 10);
    auto* e1 = placeControl(new QRadioButton(QStringLiteral("&400uA"), this), this, idName(1018), 154, 80, 70, 10);
    auto* e2 = placeControl(new QRadioButton(QStringLiteral("&1000uA"), this), this, idName(1019), 154, 92, 70, 10);
    radioGroup(this, {e0, e1, e2});

    group(this, QStringLiteral("Operation setting of FIL button"), -1, 7, 98, 135, 26);
    placeControl(new QCheckBox(QStringLiteral("&FIL"), this), this, idName(1010), 14, 109, 35, 10);
    placeControl(new QCheckBox(QStringLiteral("&RF"), this), this, idName(1009), 54, 109, 35, 10);
    placeControl(new QCheckBox(QStringLiteral("&SEM"), this), this, idName(1011), 94, 109, 40, 10);

    ampGroup_ = group(this, QStringLiteral("AMP Gain"), 1425, 147, 110, 103, 24);
    std::vector<QRadioButton*> amps;
    const char* ampTexts[] = {"Auto", "5", "8", "12"};
    const int ampX[] = {150, 182, 203, 224};
    const int ampW[] = {32, 21, 21, 24};
    for (int k = 0; k < 4; ++k)
        amps.push_back(placeControl(new QRadioButton(QString::fromLatin1(ampTexts[k]), this), this,
                                    idName(1231 + k), ampX[k], 120, ampW[k], 10));
    radioGroup(this, {amps[0], amps[1], amps[2], amps[3]});
    ampGroup_->setVisible(false);
    for (QRadioButton* r : amps)
        r->setVisible(false);

    group(this, QStringLiteral("ON integral time"), -1, 7, 128, 232, 48);
    filHours_ = staticText(this, QStringLiteral("FIL1 :          hour"), 1015, 14, 141, 80, 8);
    semHours_ = staticText(this, QStringLiteral("SEM :          hour"), 1016, 14, 157, 80, 8);
    filReset_ = placeControl(new QPushButton(QStringLiteral("FIL Reset"), this), this, idName(3), 96, 138, 46, 14);
    semReset_ = placeControl(new QPushButton(QStringLiteral("SEM Reset"), this), this, idName(4), 96, 154, 46, 14);
    staticText(this, QStringLiteral("Alarm"), 2550, 150, 130, 30, 8);
    placeControl(new QLineEdit(this), this, idName(2551), 150, 139, 40, 12);
    placeControl(new QLineEdit(this), this, idName(2552), 150, 139, 40, 12);
    placeControl(new QLineEdit(this), this, idName(2553), 150, 155, 40, 12);
    staticText(this, QStringLiteral("hour"), 2554, 194, 141, 20, 8);
    staticText(this, QStringLiteral("hour"), 2555, 194, 157, 20, 8);

    set_ = placeControl(new QPushButton(QStringLiteral("Set"), this), this, idName(1), 132, 184, 52, 14);
    set_->setDefault(true);
    cancel_ = placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, idName(2), 188, 184, 52, 14);
    for (QPushButton* b : {down_, up_, filReset_, semReset_, cancel_})
        b->setAutoDefault(false);

    connect(slider_, &QSlider::valueChanged, this, [this](int position) {
        // What the trackbar's notification gave: the position's voltage.
        if (!semUsable())
            return;
        m_nSliderPos = position;
        m_fSemVoltage = float(SemSlider{m_nPosMin, m_nPosMax, m_nVoltMin, m_nVoltMax, m_nVoltStep}.voltageAt(position));
        showKiloVolts(m_fSemVoltage);
        setEditText(voltage_, numberText(m_fSemVoltage));
    });
    connect(voltage_, &QLineEdit::editingFinished, this, [this] {
        if (voltage_->isEnabled() && inited_ && !exchangeRunning() && voltage_->isModified()) {
            voltage_->setModified(false);
            OnSemVoltageKillFocus();
        }
    });
    connect(down_, &QPushButton::clicked, this, [this] { OnSemVoltageDown(); });
    connect(up_, &QPushButton::clicked, this, [this] { OnSemVoltageUp(); });
    connect(sem, &QRadioButton::clicked, this, [this] { OnBnClickedCollectorSem(); });
    connect(fc, &QRadioButton::clicked, this, [this] { OnBnClickedCollectorFc(); });
    connect(f1, &QRadioButton::clicked, this, [this] { OnBnClickedFilament(); });
    connect(f2, &QRadioButton::clicked, this, [this] { OnBnClickedFilament(); });
    connect(e0, &QRadioButton::clicked, this, [this] {
        if (m_nHeadFamily == 1)
            m_nEmission = radio(1017)->isChecked() ? 0 : 1;
    });
    connect(e1, &QRadioButton::clicked, this, [this] {
        if (m_nHeadFamily == 1)
            m_nEmission = radio(1018)->isChecked() ? 1 : 0;
    });
    connect(check(1010), &QCheckBox::toggled, this, [this](bool on) { m_bFilButtonFil = on ? 1 : 0; });
    connect(check(1009), &QCheckBox::toggled, this, [this](bool on) { m_bFilButtonRf = on ? 1 : 0; });
    connect(check(1011), &QCheckBox::toggled, this, [this](bool on) { m_bFilButtonSem = on ? 1 : 0; });
    for (const int id : {2551, 2552, 2553})
        connect(alarmEdit(id), &QLineEdit::textEdited, this, [this, id](const QString& text) {
            // Taken as typed; a text that is no integer is refused at "Set".
            if (const std::optional<int> v = parseIntegerText(text))
                (id == 2551 ? m_nFil1AlarmHours : id == 2552 ? m_nFil2AlarmHours : m_nSemAlarmHours) = *v;
        });
    connect(filReset_, &QPushButton::clicked, this, [this] { OnBnClickedFilReset(); });
    connect(semReset_, &QPushButton::clicked, this, [this] { OnBnClickedSemReset(); });
    connect(set_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    controls_ = findChildren<QWidget*>();
    buttons_ = findChildren<QAbstractButton*>();
    for (QWidget* w : controls_)
        if (w->objectName().startsWith(QLatin1String("id_")))
            byId_.insert(w->objectName().mid(3).toInt(), w);
    collectors_ = {sem, fc};
    filaments_ = {f1, f2};
    emissions_ = {e0, e1, e2};
    amps_ = amps;
}

void CDlgConPane::Reset()
{
    static_cast<ConPaneMembers&>(*this) = ConPaneMembers{};
    inited_ = false;
    quietCheck_ = false;
    setResult(0);
    // The next showing gives the focus to the first control, as at the first.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    for (QWidget* w : controls_)
        w->setEnabled(true);
    // What is shown or hidden and the labels an opening changes, the
    // initialisation sets again at each opening.
    voltage_->setModified(false);
}

QRadioButton* CDlgConPane::radio(int id) const
{
    return qobject_cast<QRadioButton*>(byId_.value(id));
}

QCheckBox* CDlgConPane::check(int id) const
{
    return qobject_cast<QCheckBox*>(byId_.value(id));
}

QLineEdit* CDlgConPane::alarmEdit(int id) const
{
    return qobject_cast<QLineEdit*>(byId_.value(id));
}

QLabel* CDlgConPane::hoursLabel(int id) const
{
    return qobject_cast<QLabel*>(byId_.value(id));
}

CDlgConPane::ButtonRest::ButtonRest(CDlgConPane& panel) : panel_(&panel)
{
    if (panel.exchanging_++ > 0)
        return; // an outer rest holds them already
    // A panel not on the screen (its opening reads the hour meters before
    // it shows) cannot be clicked: its buttons need no rest.
    if (!panel.isVisible())
        return;
    resting_.reserve(size_t(panel.buttons_.size()));
    for (QAbstractButton* b : panel.buttons_)
        if (b->isEnabled()) {
            resting_.push_back(b);
            b->setEnabled(false);
        }
}

CDlgConPane::ButtonRest::~ButtonRest()
{
    // Gone with its window while the panel waited: nothing to give back.
    if (!panel_)
        return;
    if (--panel_->exchanging_ > 0)
        return;
    for (QAbstractButton* b : resting_)
        b->setEnabled(true);
}

bool CDlgConPane::semUsable() const
{
    return SemSlider{m_nPosMin, m_nPosMax, m_nVoltMin, m_nVoltMax, m_nVoltStep}.usable();
}

template <typename F>
int CDlgConPane::exchange(F&& f)
{
    if (!link_.alive())
        return 0;
    // The link pumps events while it waits: no button of the panel may start
    // a second exchange meanwhile.
    int result = 0;
    {
        const ButtonRest rest(*this);
        result = f();
        if (!rest.panelAlive())
            return 0;
    }
    if (!link_.alive()) {
        // The sensor window went while the panel waited.
        reject();
        return 0;
    }
    return result;
}

void CDlgConPane::showKiloVolts(float volts)
{
    // Formatted only when it changes: every opening shows the voltage again.
    if (shownKiloVolts_ == volts)
        return;
    shownKiloVolts_ = volts;
    kv_->setText(kiloVoltLabel(volts));
}

void CDlgConPane::enableSemControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{check(1011), slider_, semLabel_, voltage_, down_, up_})
        w->setEnabled(on);
}

void CDlgConPane::setSliderPosition(int position)
{
    slider_->setValue(position);
}

void CDlgConPane::showEmissionRadios(const EmissionRadios& radios)
{
    static const QString kBuiltTexts[] = {QStringLiteral("&100uA"), QStringLiteral("&400uA"),
                                          QStringLiteral("&1000uA")};
    for (int k = 0; k < 3; ++k) {
        QRadioButton* r = emissions_[size_t(k)];
        const EmissionRadio& e = radios[size_t(k)];
        r->setVisible(e.shown);
        r->setEnabled(e.enabled);
        // A family without a text of its own keeps the one the panel was built with.
        r->setText(e.text.isEmpty() ? kBuiltTexts[k] : e.text);
    }
}

void CDlgConPane::fillControls(bool hours)
{
    checkIndex(filaments_, m_nFilament);
    checkIndex(collectors_, m_nCollector);
    check(1010)->setChecked(m_bFilButtonFil != 0);
    check(1009)->setChecked(m_bFilButtonRf != 0);
    check(1011)->setChecked(m_bFilButtonSem != 0);
    setEditText(voltage_, numberText(m_fSemVoltage));
    checkIndex(amps_, m_nAmpGain);
    if (hours) {
        filHours_->setText(m_strFilHours);
        semHours_->setText(m_strSemHours);
    }
    checkIndex(emissions_, m_nEmission);
    setEditText(alarmEdit(2551), QString::number(m_nFil1AlarmHours));
    setEditText(alarmEdit(2552), QString::number(m_nFil2AlarmHours));
    setEditText(alarmEdit(2553), QString::number(m_nSemAlarmHours));
}

bool CDlgConPane::UpdateData(bool save)
{
    if (!save) {
        fillControls(true);
        return true;
    }
    const std::vector<QRadioButton*>& collectors = collectors_;
    const std::vector<QRadioButton*>& filaments = filaments_;
    const std::vector<QRadioButton*>& emissions = emissions_;
    const std::vector<QRadioButton*>& amps = amps_;
    m_nFilament = checkedIndex(filaments);
    m_nCollector = checkedIndex(collectors);
    m_bFilButtonFil = check(1010)->isChecked() ? 1 : 0;
    m_bFilButtonRf = check(1009)->isChecked() ? 1 : 0;
    m_bFilButtonSem = check(1011)->isChecked() ? 1 : 0;
    if (semUsable()) {
        const Exchanged<double> v = exchangeNumber(voltage_->text());
        if (!v.ok()) {
            refuseEntry(voltage_, v.message);
            return false;
        }
        m_fSemVoltage = float(*v.value);
    }
    m_nAmpGain = checkedIndex(amps);
    m_nEmission = checkedIndex(emissions);
    for (const int id : {2551, 2552, 2553}) {
        const Exchanged<int> v = exchangeInteger(alarmEdit(id)->text());
        if (!v.ok()) {
            refuseEntry(alarmEdit(id), v.message);
            return false;
        }
        (id == 2551 ? m_nFil1AlarmHours : id == 2552 ? m_nFil2AlarmHours : m_nSemAlarmHours) = *v.value;
    }
    // `ValidateSemVoltage`.
    if (semUsable() && (m_fSemVoltage < float(m_nVoltMin) || m_fSemVoltage > float(m_nVoltMax))) {
        if (quietCheck_)
            return false;
        ztx::MessageBox(QStringLiteral("It is outside the range where the SEM voltage can be set."),
                        MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, QStringLiteral("Control Panel"));
        voltage_->setFocus();
        return false;
    }
    return true;
}

bool CDlgConPane::OnInitDialog()
{
    inited_ = false;
    const SemSlider s{m_nPosMin, m_nPosMax, m_nVoltMin, m_nVoltMax, m_nVoltStep};
    // The position's voltage first, so that the edit is filled with it once.
    if (s.usable())
        m_fSemVoltage = float(s.voltageAt(m_nSliderPos));
    // The hour texts are made after the reads; filled now, the panel kept
    // from the last opening would lay out its hour labels twice.
    fillControls(false);
    setWindowTitle(QStringLiteral("Control Panel  Sensor ") + QString::number(m_nSensor));

    if (s.usable()) {
        slider_->setRange(m_nPosMin, m_nPosMax);
        const int every = 500 / m_nVoltStep;
        slider_->setTickInterval(every > 0 ? every : 1);
        slider_->blockSignals(true);
        slider_->setValue(m_nSliderPos);
        slider_->blockSignals(false);
        m_fSemVoltage = float(s.voltageAt(m_nSliderPos));
        showKiloVolts(m_fSemVoltage);
        setEditText(voltage_, numberText(m_fSemVoltage));
    } else {
        // A sensor type whose numbers give no voltage per position: nothing
        // of the SEM voltage can be set here.
        slider_->setRange(0, 0);
        kv_->setText(QStringLiteral("V ( ----kV )"));
        shownKiloVolts_.reset();
        voltage_->clear();
    }

    // Shown or hidden at every opening, so that the panel kept from the
    // last opening shows what this one gives.
    alarmEdit(2553)->setVisible(m_hasSem);
    hoursLabel(2555)->setVisible(m_hasSem);
    const bool secondFilament = m_filamentCount == 2 && m_nFilament == 1;
    alarmEdit(2551)->setVisible(!secondFilament);
    alarmEdit(2552)->setVisible(secondFilament);
    cancel_->setText(QStringLiteral("Cancel"));
    if (!m_hasSem) {
        radio(1004)->setEnabled(false);
        enableSemControls(false);
    }
    if (m_filamentCount != 2)
        radio(1008)->setEnabled(false);
    if (m_nCollector == 1)
        enableSemControls(false);
    if (!m_bFcAllowed)
        radio(1005)->setEnabled(false);

    const auto disable = [this](std::initializer_list<int> ids) {
        for (const int id : ids)
            if (QWidget* w = byId_.value(id))
                w->setEnabled(false);
    };
    if (m_bFromFile) {
        enableSemControls(false);
        disable({1010, 1009, 1007, 1008, 1231, 1232, 1233, 1234, 1004, 1005, 2551, 2552, 2553});
        set_->setEnabled(false);
        showEmissionRadios(fileEmissionRadios(m_nHeadFamily));
        cancel_->setText(QStringLiteral("Close"));
    } else {
        showEmissionRadios(liveEmissionRadios(m_nHeadFamily, m_bMeasuring != 0, m_highEmissionAllowed));
        if (m_nHeadFamily == 3 && !m_bMeasuring && !m_highEmissionAllowed && m_nEmission != 0) {
            m_nEmission = 0;
            checkIndex(emissions_, 0);
            ztx::MessageBox(QStringLiteral("Emission current is set to 50uA. Press the [Set] button."),
                            MB_OK | MB_ICONEXCLAMATION);
        }
        if (m_nMode == 5) {
            enableSemControls(false);
            disable({1010, 1009});
            if (m_bMeasuring) {
                disable({1007, 1008});
                set_->setEnabled(false);
                cancel_->setText(QStringLiteral("Close"));
            }
            disable({1231, 1232, 1233, 1234, 1004, 1005});
        } else if (m_bFilamentOn) {
            disable({1010, 1009, 1011, 1007, 1008, 1231, 1232, 1233, 1234, 1004, 1005});
            if (m_nMode == 4 && m_bMeasuring) {
                enableSemControls(false);
                set_->setEnabled(false);
                cancel_->setText(QStringLiteral("Close"));
            }
        }
        const QPointer<CDlgConPane> self(this);
        const auto failed = [&] {
            // The panel stays as far as it got, the hour texts still empty.
            if (self) {
                filHours_->setText(m_strFilHours);
                semHours_->setText(m_strSemHours);
            }
            return false;
        };
        if (!readHours("LF1", m_nFil1Hours))
            return failed();
        if (m_filamentCount == 2 && !readHours("LF2", m_nFil2Hours))
            return failed();
        if (m_hasSem && !readHours("LS", m_nSemHours))
            return failed();
    }
    if (!s.usable())
        enableSemControls(false);

    if (m_bFromFile) {
        hoursLabel(1015)->setEnabled(false);
        m_strFilHours = m_nFilament == 1 ? QStringLiteral("FIL2 : -- hour") : QStringLiteral("FIL1 : -- hour");
        m_strSemHours = QStringLiteral("SEM  : -- hour");
        hoursLabel(1016)->setEnabled(false);
        filReset_->setEnabled(false);
        semReset_->setEnabled(false);
    } else {
        m_strFilHours = filamentHoursText(m_nFilament, m_nFilament == 1 ? m_nFil2Hours : m_nFil1Hours);
        filReset_->setEnabled(!m_bFilamentOn && !m_bMeasuring);
        if (m_hasSem) {
            m_strSemHours = semHoursText(m_nSemHours);
            hoursLabel(1016)->setEnabled(true);
            semReset_->setEnabled(!m_bMeasuring && !m_bSemHvOn);
        } else {
            m_strSemHours = semHoursText(0);
            hoursLabel(1016)->setEnabled(false);
            semReset_->setEnabled(false);
        }
    }
    const bool amp = (keyboardModifiers()() & Qt::ControlModifier) != 0;
    ampGroup_->setVisible(amp);
    for (QRadioButton* r : amps_)
        r->setVisible(amp);
    UpdateData(false);
    inited_ = true;
    return true;
}

bool CDlgConPane::readHours(const char* command, qint32& hours)
{
    QByteArray reply;
    const QPointer<CDlgConPane> self(this);
    const int ok = exchange([&] { return link_.SendCommandTries(QByteArray(command), reply); });
    if (!self || !link_.alive())
        return false;
    const std::optional<int> h = ok ? parseHourMeterReply(reply.constData(), reply.size()) : std::nullopt;
    if (h) {
        hours = *h;
        if (!link_.HostReportsSensor())
            link_.SetCommStatus(false);
        link_.Pause(10);
        return true;
    }
    ReportCommError(QString::fromLatin1(command));
    link_.Pause(10);
    return false;
}

void CDlgConPane::ReportCommError(const QString& command)
{
    const bool due = !link_.HostReportsSensor();
    if (due)
        link_.SetCommStatus(true);
    const QString text =
        QStringLiteral("Sensor%1\nThe communication error occurred in the %2 command.").arg(m_nSensor).arg(command);
    if (due)
        ztx::MessageBox(text, MB_OK | MB_ICONSTOP | MB_TASKMODAL, QStringLiteral("Communication error"));
    link_.LogCommError(text);
}

void CDlgConPane::OnSemVoltageKillFocus(bool quiet)
{
    quietCheck_ = quiet;
    UpdateData(true);
    quietCheck_ = false;
    if (!semUsable())
        return;
    const SemSlider s{m_nPosMin, m_nPosMax, m_nVoltMin, m_nVoltMax, m_nVoltStep};
    // The typed voltage stays in the edit and the label until the slider
    // moves again; only the position follows it.
    slider_->blockSignals(true);
    slider_->setValue(s.positionOf(m_fSemVoltage));
    slider_->blockSignals(false);
    m_nSliderPos = slider_->value();
    showKiloVolts(m_fSemVoltage);
    setEditText(voltage_, numberText(m_fSemVoltage));
}

void CDlgConPane::OnSemVoltageDown()
{
    if (slider_->value() > m_nPosMin)
        slider_->setValue(slider_->value() - 1);
    update();
}

void CDlgConPane::OnSemVoltageUp()
{
    if (slider_->value() < m_nPosMax)
        slider_->setValue(slider_->value() + 1);
    update();
}

void CDlgConPane::OnBnClickedCollectorFc()
{
    enableSemControls(false);
    m_nCollector = 1;
}

void CDlgConPane::OnBnClickedCollectorSem()
{
    enableSemControls(semUsable());
    m_nCollector = 0;
}

void CDlgConPane::OnBnClickedFilament()
{
    m_nFilament = radio(1007)->isChecked() ? 0 : 1;
    m_strFilHours = filamentHoursText(m_nFilament, m_nFilament == 1 ? m_nFil2Hours : m_nFil1Hours);
    alarmEdit(2551)->setVisible(m_nFilament == 0);
    alarmEdit(2552)->setVisible(m_nFilament == 1);
    filHours_->setText(m_strFilHours);
}

void CDlgConPane::OnBnClickedFilReset()
{
    const int n = m_nFilament + 1;
    if (ztx::MessageBox(QStringLiteral("Can FIL%1 ON integral time be initialized to 0 (hour)?").arg(n),
                        MB_YESNO | MB_ICONEXCLAMATION, QStringLiteral("Confirm resetting of FIL ON integral time"))
        != IDYES)
        return;
    const QByteArray command = n == 2 ? "FR2" : "FR1";
    const QString label = QStringLiteral("Resetting of FIL%1 ON integral time").arg(n == 2 ? 2 : 1);
    if (!exchange([&] { return link_.SendCommand(command, label); }))
        return;
    (n == 2 ? m_nFil2Hours : m_nFil1Hours) = 0;
    m_strFilHours = filamentHoursText(m_nFilament, 0);
    filHours_->setText(m_strFilHours);
}

void CDlgConPane::OnBnClickedSemReset()
{
    if (ztx::MessageBox(QStringLiteral("Can SEM ON integral time be initialized to 0 (hour)?"),
                        MB_YESNO | MB_ICONEXCLAMATION, QStringLiteral("Confirm resetting of SEM ON integral time"))
        != IDYES)
        return;
    if (!exchange([&] { return link_.SendCommand("SR", QStringLiteral("Resetting of SEM ON integral time")); }))
        return;
    m_nSemHours = 0;
    m_strSemHours = semHoursText(0);
    semHours_->setText(m_strSemHours);
}

void CDlgConPane::OnOK()
{
    if (exchangeRunning())
        return;
    OnSemVoltageKillFocus(true);
    m_nSliderPos = slider_->value();
    if (m_nHeadFamily == 1) {
        // "ZR" and "ZB" rest the buttons once for both.
        const ButtonRest rest(*this);
        QByteArray reply;
        // The results are not reported; "Set" goes on.
        exchange([&] { return link_.SendCommandMulti("ZR", reply); });
        if (!rest.panelAlive() || !link_.alive())
            return;
        if (reply.size() > 5 && reply.at(5) == '1') {
            QByteArray ignored;
            const QByteArray zb = m_nEmission != 0 ? "ZB1,007,104" : "ZB1,007,108";
            exchange([&] { return link_.SendCommandMulti(zb, ignored); });
            if (!rest.panelAlive() || !link_.alive())
                return;
        }
    }
    if (UpdateData(true))
        accept();
}

void CDlgConPane::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    GdiPainter p(this);
    QFont font = dialogFont();
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    p.setFont(font);
    p.setBackgroundMode(TextBackground::Transparent);
    p.setTextColor(Qt::black);
    p.textOut(80, 20, QString::fromLatin1(formatText("%4.1f", -double(m_nVoltMin) / 1000.0)));
    p.textOut(200, 20, QString::fromLatin1(formatText("%4.1f", -double(m_nVoltMax) / 1000.0)));
    p.textOut(80, 5, QString::fromLatin1(formatText("%4.0fV", -double(m_nVoltMin))));
    p.textOut(200, 5, QString::fromLatin1(formatText("%4.0fV", -double(m_nVoltMax))));
    if (m_nVoltMin == 1000 && m_nVoltMax == 3000) {
        p.textOut(110, 20, QStringLiteral("-1.5"));
        p.textOut(140, 20, QStringLiteral("-2.0"));
        p.textOut(170, 20, QStringLiteral("-2.5"));
    } else if (m_nVoltMin == 1000 && m_nVoltMax == 2000) {
        p.textOut(140, 20, QStringLiteral("-1.5"));
    } else if (m_nVoltMin == 500 && m_nVoltMax == 1500) {
        p.textOut(140, 20, QStringLiteral("-1.0"));
    }
}

} // namespace ztx
