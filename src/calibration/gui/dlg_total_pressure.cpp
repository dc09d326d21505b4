#include "calibration/gui/dlg_total_pressure.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

void addOkCancel(QDialog* d, int y)
{
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), d), d, idName(1), 40, y, 50, 14);
    ok->setDefault(true);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel"), d), d, idName(2), 96, y, 50, 14);
    cancel->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

} // namespace

PressureSettingDialog::PressureSettingDialog(PressureDialog kind, int templateId, int checkId, int editId,
                                             QWidget* parent)
    : QDialog(parent), kind_(kind)
{
    setObjectName(idName(templateId));
    setWindowTitle(kind == PressureDialog::SemInterlock ? QStringLiteral("SEM Interlock")
                                                        : QStringLiteral("T.P. Interlock"));
    setFixedSize(dlu(200, 62));
    active_ = placeControl(new QCheckBox(QStringLiteral("active"), this), this, idName(checkId), 10, 10, 50, 10);
    edit_ = placeControl(new QLineEdit(this), this, idName(editId), 10, 24, 80, 12);
    edit_->setMaxLength(100);
    unit_ = placeControl(new QLabel(QString(), this), this, idName(1550), 95, 26, 40, 8);
    addOkCancel(this, 42);
    connect(active_, &QCheckBox::clicked, this, [this] { OnActive(); });
}

void PressureSettingDialog::OnInitDialog()
{
    active_->setChecked(m_bActive != 0);
    edit_->setText(m_strPressure);
    setWindowTitle(pressureDialogCaption(kind_, m_nSensor));
    unit_->setText(pressureUnitLabel(m_nUnit));
    edit_->setEnabled(m_bActive != 0);
}

void PressureSettingDialog::OnActive()
{
    const bool on = active_->isChecked();
    edit_->setEnabled(on);
    if (!on)
        ztx::MessageBox(pressureInactiveMessage(kind_), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                        pressureMessageCaption(kind_));
}

void PressureSettingDialog::accept()
{
    m_bActive = active_->isChecked() ? 1 : 0;
    m_strPressure = edit_->text();
    // The range holds whether the limit is active or not.
    if (!pressureInRange(m_strPressure, m_nUnit)) {
        ztx::MessageBox(pressureRangeMessage(kind_, m_nUnit), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                        pressureMessageCaption(kind_));
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    QDialog::accept();
}

CDlgTpSet::CDlgTpSet(int kind, QWidget* parent)
    : PressureSettingDialog(kind == 1 ? PressureDialog::TpSetpoint : PressureDialog::TpInterlock, 208, 1400, 1399,
                            parent),
      m_nKind(kind)
{}

CDlgSEMInterlockSet::CDlgSEMInterlockSet(QWidget* parent)
    : PressureSettingDialog(PressureDialog::SemInterlock, 259, 1566, 1565, parent)
{}

CDlgTpCoef::CDlgTpCoef(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(267));
    setWindowTitle(QStringLiteral("Setting T.P. coefficient"));
    setFixedSize(dlu(156, 50));
    placeControl(new QLabel(QStringLiteral("T.P. coefficient"), this), this, QString(), 10, 12, 60, 8);
    edit_ = placeControl(new QLineEdit(this), this, idName(1591), 75, 10, 60, 12);
    edit_->setMaxLength(6);
    addOkCancel(this, 30);
}

void CDlgTpCoef::showValues()
{
    edit_->setText(m_strCoefficient);
}

void CDlgTpCoef::accept()
{
    m_strCoefficient = edit_->text();
    if (!acceptedTpCoefficient(m_strCoefficient)) {
        ztx::MessageBox(QString::fromLatin1(kTpCoefficientMessage), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                        QStringLiteral("setting T.P. coefficient"));
        return;
    }
    QDialog::accept();
}

} // namespace ztx
