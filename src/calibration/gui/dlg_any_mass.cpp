#include "calibration/gui/dlg_any_mass.h"

#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

void addOkCancel(QDialog* d, int x, int y)
{
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), d), d, idName(1), x, y, 50, 14);
    ok->setDefault(true);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), d), d, idName(2), x + 56, y, 50, 14);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

} // namespace

CDlgANYMass::CDlgANYMass(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(261));
    setWindowTitle(QStringLiteral("Setting ANY mass number"));
    setFixedSize(dlu(160, 56));
    placeControl(new QLabel(QStringLiteral("ANY mass number"), this), this, QString(), 10, 12, 72, 8);
    edit_ = placeControl(new QLineEdit(this), this, idName(1560), 86, 10, 40, 12);
    spin_ = placeControl(new SpinButton(edit_, this), this, idName(1561), 127, 10, 10, 12);
    spin_->setArrowKeys(true);
    addOkCancel(this, 20, 34);
}

void CDlgANYMass::OnInitDialog()
{
    edit_->setText(QString::number(m_nMass));
    spin_->setRange(m_nLower, m_nUpper);
    edit_->setText(QString::number(m_nMass));
}

void CDlgANYMass::accept()
{
    const Exchanged<int> v = exchangeInteger(edit_->text());
    if (!v.ok()) {
        refuseEntry(edit_, v.message);
        return;
    }
    m_nMass = *v.value;
    if (m_nMass < m_nLower || m_nMass > m_nUpper) {
        ztx::MessageBox(QStringLiteral("Set the mass number range at %1 to %2.").arg(m_nLower).arg(m_nUpper),
                        MB_OK | MB_ICONEXCLAMATION, QStringLiteral("Fault of set value"));
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}

CDlgArCoef::CDlgArCoef(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(280));
    setWindowTitle(QStringLiteral("Setting Ar coefficient"));
    setFixedSize(dlu(190, 84));
    auto* text = placeControl(new QLabel(QStringLiteral("Please set isotope abundance(=Ar40/Ar36) of argon.  Setting "
                                                        "range is 0-500.  Please set 0 when not processing. "),
                                         this),
                              this, QString(), 10, 8, 170, 32);
    text->setWordWrap(true);
    edit_ = placeControl(new QLineEdit(this), this, idName(1581), 10, 44, 50, 12);
    addOkCancel(this, 74, 62);
}

void CDlgArCoef::showValues()
{
    edit_->setText(QString::number(m_nCoefficient));
}

void CDlgArCoef::accept()
{
    if (!exchangeIntegerEdit(edit_, 0, 500, m_nCoefficient))
        return;
    QDialog::accept();
}

} // namespace ztx
