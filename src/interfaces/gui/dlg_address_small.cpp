#include "interfaces/gui/dlg_address_small.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "settings/program_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

void okCancel(QDialog* dlg, int x, int y, const std::function<void()>& onOk)
{
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), dlg, idName(1), x, y, 50, 14);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel")), dlg, idName(2), x + 56, y, 50, 14);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dlg, onOk);
    QObject::connect(cancel, &QPushButton::clicked, dlg, &QDialog::reject);
}

} // namespace

CDlgOrigIpAddSet::CDlgOrigIpAddSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(IDD));
    setWindowTitle(QStringLiteral("Variable IP Address Setting"));
    setFont(dialogFont());
    setFixedSize(dlu(206, 86));
    caption_ = placeControl(new QLabel, this, idName(IDC_CAPTION), 10, 8, 80, 8);
    for (int i = 0; i < 4; ++i) {
        edits_[size_t(i)] = placeControl(new QLineEdit, this, idName(IDC_OCTET1 + i), 10 + i * 30, 22, 24, 13);
        if (i < 3)
            placeControl(new QLabel(QStringLiteral(".")), this, QString(), 36 + i * 30, 25, 3, 8);
    }
    auto* def = placeControl(new QPushButton(QStringLiteral("Default IP Address\nReturn")), this, idName(IDC_DEFAULT),
                             130, 16, 68, 24);
    connect(def, &QPushButton::clicked, this, &CDlgOrigIpAddSet::OnDefaultAddress);
    okCancel(this, 47, 62, [this] { OnOK(); });
}

void CDlgOrigIpAddSet::toControls()
{
    for (int i = 0; i < 4; ++i)
        edits_[size_t(i)]->setText(QString::number(m_Octet[size_t(i)]));
}

bool CDlgOrigIpAddSet::OnInitDialog()
{
    caption_->setText(QStringLiteral("Sensor %1").arg(m_SensorNo));
    toControls();
    return true;
}

void CDlgOrigIpAddSet::OnDefaultAddress()
{
    const quint32 a = defaultSensorAddress(m_SensorNo);
    for (int i = 0; i < 4; ++i)
        m_Octet[size_t(i)] = quint8(a >> (24 - 8 * i));
    toControls();
}

void CDlgOrigIpAddSet::OnOK()
{
    std::array<qint32, 4> v{};
    for (int i = 0; i < 4; ++i)
        if (!exchangeIntegerEdit(edits_[size_t(i)], 0, 255, v[size_t(i)]))
            return;
    quint32 result = 0;
    for (int i = 0; i < 4; ++i) {
        m_Octet[size_t(i)] = quint8(v[size_t(i)]);
        result = (result << 8) | quint32(v[size_t(i)]);
    }
    m_Result = result;
    QDialog::accept();
}

CDlgPlcDm::CDlgPlcDm(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(IDD));
    setWindowTitle(QStringLiteral("PLC DM Address"));
    setFont(dialogFont());
    setFixedSize(dlu(130, 62));
    placeControl(new QLabel(QStringLiteral("DM Address")), this, QString(), 10, 12, 44, 8);
    edit_ = placeControl(new QLineEdit, this, idName(IDC_BASE), 58, 10, 60, 13);
    okCancel(this, 10, 38, [this] { OnOK(); });
}

bool CDlgPlcDm::OnInitDialog()
{
    edit_->setText(QString::number(m_Base));
    return true;
}

void CDlgPlcDm::OnOK()
{
    if (!exchangeIntegerEdit(edit_, kLow, kHigh, m_Base))
        return;
    QDialog::accept();
}

} // namespace ztx
