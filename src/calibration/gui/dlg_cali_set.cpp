#include "calibration/gui/dlg_cali_set.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/exchange_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

CDlgCaliSet::CDlgCaliSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_172"));
    setWindowTitle(QStringLiteral("the calibration point"));
    setFixedSize(dlu(190, 84));
    placeControl(new QLabel(QStringLiteral("Please input mass number at the cursor."), this), this, QString(), 8, 6,
                 178, 10);
    dac_ = placeControl(new QLabel(this), this, QStringLiteral("id_1232"), 8, 20, 70, 10);
    amu_ = placeControl(new QLabel(this), this, QStringLiteral("id_1233"), 82, 20, 70, 10);
    placeControl(new QLabel(QStringLiteral("m/z"), this), this, QString(), 8, 40, 20, 10);
    mass_ = placeControl(new QLineEdit(this), this, QStringLiteral("id_1153"), 30, 38, 50, 13);
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, QStringLiteral("id_1"), 38, 62, 50, 14);
    auto* cancel =
        placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, QStringLiteral("id_2"), 100, 62, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgCaliSet::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCaliSet::showValues()
{
    dac_->setText(m_dacText);
    amu_->setText(m_amuText);
    mass_->setText(QString::number(m_massNo));
    mass_->selectAll();
    mass_->setFocus();
}

void CDlgCaliSet::accept()
{
    if (!exchangeIntegerEdit(mass_, 1, 400, m_massNo))
        return;
    QDialog::accept();
}

CDlgCaliReset::CDlgCaliReset(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_173"));
    setWindowTitle(QStringLiteral("Delete the calibration point"));
    setFixedSize(dlu(190, 70));
    mass_ = placeControl(new QLabel(this), this, QStringLiteral("id_1233"), 8, 6, 100, 10);
    placeControl(new QLabel(QStringLiteral("Delete the calibration point at  the cursor?"), this), this, QString(), 8,
                 22, 178, 10);
    auto* yes = placeControl(new QPushButton(QStringLiteral("Yes"), this), this, QStringLiteral("id_1"), 38, 48, 50, 14);
    auto* no = placeControl(new QPushButton(QStringLiteral("No"), this), this, QStringLiteral("id_2"), 100, 48, 50, 14);
    no->setDefault(true);
    no->setFocus();
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCaliReset::showValues()
{
    mass_->setText(m_massText);
}

} // namespace ztx
