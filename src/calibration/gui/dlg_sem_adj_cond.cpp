#include "calibration/gui/dlg_sem_adj_cond.h"

#include "platform/data_exchange.h"
#include "platform/gui/beep.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

CDlgSemAdjCond::CDlgSemAdjCond(QWidget* parent) : QDialog(parent)
{
    setObjectName(controlName(240));
    setWindowTitle(QStringLiteral("Set He sensitivity calibration conditions"));
    setFixedSize(dlu(236, 168));

    auto* group = placeControl(new QGroupBox(QStringLiteral("Automatic calibration"), this), this, QString(), 7, 5,
                               222, 30);
    group->lower();
    no_ = placeControl(new QRadioButton(QStringLiteral("No"), this), this, controlName(1440), 20, 17, 50, 12);
    execution_ = placeControl(new QRadioButton(QStringLiteral("Execution"), this), this, controlName(1441), 90, 17, 70,
                              12);
    auto* choice = new QButtonGroup(this);
    choice->addButton(no_, 0);
    choice->addButton(execution_, 1);

    placeText(this, QStringLiteral("Date of initial value setting:"), 10, 43, 110, 10);
    setDate_ = placeText(this, QString(), 125, 43, 100, 10, 1442);
    placeText(this, QStringLiteral("Initial set current:"), 10, 57, 110, 10);
    initial_ = placeText(this, QString(), 125, 57, 100, 10, 1443);
    placeText(this, QStringLiteral("Today's targeted current:"), 10, 71, 110, 10);
    target_ = placeText(this, QString(), 125, 71, 100, 10, 1444);

    auto* hoursBox = placeControl(new QGroupBox(QStringLiteral("Start time"), this), this, QString(), 7, 86, 222,
                                  42);
    hoursBox->lower();
    for (int k = 0; k < 6; ++k) {
        const int x = 14 + (k % 3) * 72;
        const int y = 97 + (k / 3) * 15;
        hours_[size_t(k)] = placeControl(new QLineEdit(this), this, controlName(1445 + k), x, y, 28, 12);
        placeText(this, QStringLiteral("Hr"), x + 31, y + 2, 14, 10);
    }

    now_ = placeControl(new QPushButton(QStringLiteral("Calibrate now"), this), this, controlName(1451), 7, 140, 70, 16);
    now_->setAutoDefault(false);
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, controlName(1), 116, 140, 52, 16);
    ok->setDefault(true);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, controlName(2), 176, 140, 52, 16);
    cancel->setAutoDefault(false);

    connect(choice, &QButtonGroup::idClicked, this, [this] { OnRadio(); });
    connect(now_, &QPushButton::clicked, this, [this] { OnCalibrateNow(); });
    connect(ok, &QPushButton::clicked, this, &CDlgSemAdjCond::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLabel* CDlgSemAdjCond::text(int id) const
{
    return findChild<QLabel*>(controlName(id));
}

void CDlgSemAdjCond::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Condition setting of He sensitivity proofreading  Sensor %1").arg(m_sensorNo));
    (m_autoCalib ? execution_ : no_)->setChecked(true);
    setDate_->setText(m_setDateText);
    initial_->setText(m_initialCurrentText);
    target_->setText(m_targetCurrentText);
    for (int k = 0; k < 6; ++k)
        hours_[size_t(k)]->setText(QString::number(m_hours[size_t(k)]));
    // "Execution" cannot be chosen while a Trend measurement runs without
    // the conditions of a pass.
    execution_->setEnabled(!(m_measuring && !m_calibratePermitted));
    enableButtons();
}

void CDlgSemAdjCond::enableButtons()
{
    now_->setEnabled(m_measuring && execution_->isChecked() && m_calibratePermitted && !m_calibrating);
}

void CDlgSemAdjCond::OnRadio()
{
    enableButtons();
}

void CDlgSemAdjCond::OnCalibrateNow()
{
    if (m_calibrating) {
        Beep(750, 200);
        ztx::MessageBox(QStringLiteral("[Calibrate now] cannot be executed because He sensitivity calibration is now "
                                       "underway."),
                        MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Calibrate now"));
        return;
    }
    // The request stays marked when OK refuses an entry and the dialog stays.
    m_calibrateNow = 1;
    accept();
}

void CDlgSemAdjCond::accept()
{
    std::array<int, 6> hours{};
    for (int k = 0; k < 6; ++k) {
        const Exchanged<int> v = exchangeInteger(hours_[size_t(k)]->text());
        if (!v.ok()) {
            refuseEntry(hours_[size_t(k)], v.message);
            return;
        }
        hours[size_t(k)] = *v.value;
    }
    for (int k = 0; k < 6; ++k) {
        if (hours[size_t(k)] < 0 || hours[size_t(k)] > 23) {
            ztx::MessageBox(QStringLiteral("Set date is not correct."), MB_OK | MB_ICONEXCLAMATION,
                            QStringLiteral("Fault of set date"));
            hours_[size_t(k)]->setFocus();
            hours_[size_t(k)]->selectAll();
            return;
        }
    }
    m_hours = hours;
    m_autoCalib = execution_->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace ztx
