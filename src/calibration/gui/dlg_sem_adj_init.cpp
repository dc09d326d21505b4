#include "calibration/gui/dlg_sem_adj_init.h"

#include "calibration/he_initial_value.h"
#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"
#include "platform/number_text.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace ztx {

namespace {

void refuse(QLineEdit* field, const QString& text, const QString& caption)
{
    ztx::MessageBox(text, MB_OK | MB_ICONEXCLAMATION, caption);
    field->setFocus();
    field->selectAll();
}

} // namespace

CDlgSemAdjInit::CDlgSemAdjInit(QWidget* parent) : QDialog(parent)
{
    setObjectName(controlName(239));
    setWindowTitle(QStringLiteral("Initial value setting of He sensitivity calibration"));
    setFixedSize(dlu(250, 104));

    auto* dateBox = placeControl(new QGroupBox(QStringLiteral("Date of initial value setting"), this), this,
                                 QString(), 7, 5, 236, 32);
    dateBox->lower();
    year_ = placeControl(new QLineEdit(this), this, controlName(1439), 16, 17, 30, 12);
    yearSpin_ = placeControl(new SpinButton(year_, this), this, QString(), 46, 17, 10, 12);
    placeText(this, QStringLiteral("/"), 60, 19, 6, 10);
    month_ = placeControl(new QLineEdit(this), this, controlName(1440), 68, 17, 20, 12);
    monthSpin_ = placeControl(new SpinButton(month_, this), this, QString(), 88, 17, 10, 12);
    placeText(this, QStringLiteral("/"), 102, 19, 6, 10);
    day_ = placeControl(new QLineEdit(this), this, controlName(1441), 110, 17, 20, 12);
    daySpin_ = placeControl(new SpinButton(day_, this), this, QString(), 130, 17, 10, 12);
    yearSpin_->setRange(1980, 2100);
    monthSpin_->setRange(1, 12);
    daySpin_->setRange(1, 31);

    auto* currentBox = placeControl(new QGroupBox(QStringLiteral("Initial set current"), this), this, QString(), 7,
                                    42, 236, 36);
    currentBox->lower();
    mantissa_ = placeControl(new QLineEdit(this), this, controlName(1442), 16, 55, 36, 12);
    placeText(this, QStringLiteral("E-"), 56, 57, 10, 10);
    exponent_ = placeControl(new QLineEdit(this), this, controlName(1443), 68, 55, 20, 12);
    exponentSpin_ = placeControl(new SpinButton(exponent_, this), this, QString(), 88, 55, 10, 12);
    exponentSpin_->setRange(5, 12);
    placeText(this, QStringLiteral("A"), 102, 57, 8, 10);
    placeText(this, QStringLiteral("(1.00E-12A - 1.00E-5A)"), 114, 57, 120, 10);

    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, controlName(1), 132, 84, 52, 14);
    ok->setDefault(true);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, controlName(2), 191, 84, 52, 14);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CDlgSemAdjInit::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgSemAdjInit::showValues()
{
    setWindowTitle(QStringLiteral("Setting of initial value of He sensitivity proofreading  Sensor %1").arg(m_sensorNo));
    yearSpin_->setPosition(m_year);
    monthSpin_->setPosition(m_month);
    daySpin_->setPosition(m_day);
    exponentSpin_->setPosition(m_exponent);
    // The members as they are, even outside the arrows' ranges.
    year_->setText(QString::number(m_year));
    month_->setText(QString::number(m_month));
    day_->setText(QString::number(m_day));
    mantissa_->setText(QString::fromLatin1(formatText("%g", double(m_mantissa))));
    exponent_->setText(QString::number(m_exponent));
}

void CDlgSemAdjInit::accept()
{
    // What is typed is taken first: a text that is no number is refused as
    // every dialog refuses it.
    std::array<int, 4> whole{};
    QLineEdit* const wholeEdits[] = {year_, month_, day_, exponent_};
    for (size_t k = 0; k < whole.size(); ++k) {
        const Exchanged<int> v = exchangeInteger(wholeEdits[k]->text());
        if (!v.ok()) {
            refuseEntry(wholeEdits[k], v.message);
            return;
        }
        whole[k] = *v.value;
    }
    const Exchanged<double> mantissa = exchangeNumber(mantissa_->text());
    if (!mantissa.ok()) {
        refuseEntry(mantissa_, mantissa.message);
        return;
    }
    const auto [year, month, day, exponent] = whole;

    const QString dateFault = QStringLiteral("Set date is not correct.");
    const QString dateCaption = QStringLiteral("Fault of set date");
    if (year < 1980 || year > 2100) {
        refuse(year_, dateFault, dateCaption);
        return;
    }
    if (month < 1 || month > 12) {
        refuse(month_, dateFault, dateCaption);
        return;
    }
    // The calendar's own days: February has 29 in Gregorian leap years.
    if (!QDate(year, month, day).isValid()) {
        refuse(day_, dateFault, dateCaption);
        return;
    }
    const QString valueCaption = QStringLiteral("Fault of set value");
    if (exponent < 5 || exponent > 12) {
        refuse(exponent_, QStringLiteral("Set the exponential range of the initial set current value to 5 to 12."),
               valueCaption);
        return;
    }
    const float current = heCurrentOf(float(*mantissa.value), exponent);
    // The bounds in single precision, as the current is kept.
    if (!(current >= 1.00e-12f && current <= 1.00e-5f)) {
        refuse(exponent_,
               QStringLiteral("Set the exponential range of the initial set current value to 1.00E-12A to 1.00E-5A."),
               valueCaption);
        return;
    }
    m_year = year;
    m_month = month;
    m_day = day;
    m_mantissa = float(*mantissa.value);
    m_exponent = exponent;
    QDialog::accept();
}

} // namespace ztx
