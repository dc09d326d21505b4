#include "calibration/gui/dlg_sem_adj_init.h"

#include "calibration/he_initial_value.h"
#include "platform/gui/message_service.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace ztx {

namespace {

QSpinBox* intBox(QWidget* parent, int low, int high)
{
    // The boxes take any number; OK checks the ranges and says so.
    auto* b = new QSpinBox(parent);
    b->setRange(low, high);
    return b;
}

} // namespace

CDlgSemAdjInit::CDlgSemAdjInit(QWidget* parent)
    : QDialog(parent), year_(intBox(this, 0, 9999)), month_(intBox(this, 0, 99)), day_(intBox(this, 0, 99)),
      mantissa_(new QDoubleSpinBox(this)), exponent_(intBox(this, 0, 99)), sensor_(new QLabel(this))
{
    setObjectName(QStringLiteral("id_239"));
    setWindowTitle(QStringLiteral("Initial value setting of He sensitivity calibration"));
    mantissa_->setRange(0, 99.99);
    mantissa_->setDecimals(2);
    auto* grid = new QGridLayout(this);
    grid->addWidget(sensor_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Set date"), this), 1, 0);
    auto* date = new QHBoxLayout;
    date->addWidget(year_);
    date->addWidget(new QLabel(QStringLiteral("/"), this));
    date->addWidget(month_);
    date->addWidget(new QLabel(QStringLiteral("/"), this));
    date->addWidget(day_);
    grid->addLayout(date, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Initial current"), this), 2, 0);
    grid->addWidget(mantissa_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("E-"), this), 2, 2);
    grid->addWidget(exponent_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("[A]"), this), 2, 4);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    grid->addWidget(ok, 3, 1);
    grid->addWidget(cancel, 3, 3);
    connect(ok, &QPushButton::clicked, this, &CDlgSemAdjInit::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSemAdjInit::showValues()
{
    sensor_->setText(QStringLiteral("Sensor %1").arg(m_sensorNo));
    year_->setValue(m_year);
    month_->setValue(m_month);
    day_->setValue(m_day);
    mantissa_->setValue(double(m_mantissa));
    exponent_->setValue(m_exponent);
}

void CDlgSemAdjInit::accept()
{
    const int year = year_->value();
    const int month = month_->value();
    const int day = day_->value();
    if (year < 1980 || year > 2100 || !QDate(year, month, day).isValid()) {
        ztx::MessageBox(QStringLiteral("Enter a date from 1980/01/01 to 2100/12/31."), MB_OK | MB_ICONEXCLAMATION);
        year_->setFocus();
        return;
    }
    const int exponent = exponent_->value();
    const float current = heCurrentOf(float(mantissa_->value()), exponent);
    // The bounds in single precision, as the current is kept.
    if (exponent < 5 || exponent > 12 || current < 1.00e-12f || current > 1.00e-5f) {
        ztx::MessageBox(QStringLiteral("Enter a current from 1.00E-12 to 1.00E-5 A."), MB_OK | MB_ICONEXCLAMATION);
        mantissa_->setFocus();
        return;
    }
    m_year = year;
    m_month = month;
    m_day = day;
    m_mantissa = float(mantissa_->value());
    m_exponent = exponent;
    QDialog::accept();
}

} // namespace ztx
