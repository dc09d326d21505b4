#include "frames/gui/dlg_select_mes_mode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ztx {

CDlgSelectMesMode::CDlgSelectMesMode(QWidget* parent)
    : QDialog(parent),
      local_(new QRadioButton(QStringLiteral("Local mode"), this)),
      remote_(new QRadioButton(QStringLiteral("Remote mode"), this)),
      others_(new QCheckBox(QStringLiteral("Change mode for other sensors"), this))
{
    setObjectName(QStringLiteral("id_263"));
    setWindowTitle(QStringLiteral("Select Measurement mode"));
    local_->setObjectName(QStringLiteral("id_1565"));
    remote_->setObjectName(QStringLiteral("id_1564"));
    others_->setObjectName(QStringLiteral("id_2555"));
    auto* group = new QButtonGroup(this);
    group->addButton(local_, 0);
    group->addButton(remote_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(local_);
    layout->addWidget(remote_);
    layout->addWidget(others_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        takeValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(local_, &QRadioButton::clicked, this, [this] { OnLocalMode(); });
    connect(others_, &QCheckBox::clicked, this, [this] { OnOthers(); });
}

void CDlgSelectMesMode::OnInitDialog()
{
    local_->setEnabled(m_allowed == 1 || m_allowed == 2);
    remote_->setEnabled(m_allowed == 2);
    if (m_mode == 0)
        local_->setChecked(true);
    else if (m_mode == 1)
        remote_->setChecked(true);
    m_others = 0;
    others_->setChecked(false);
}

void CDlgSelectMesMode::showEvent(QShowEvent* event)
{
    OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSelectMesMode::OnLocalMode()
{
    if (m_allowed == 1) {
        remote_->setChecked(false);
        local_->setChecked(true);
    }
}

void CDlgSelectMesMode::OnOthers()
{
    m_others = others_->isChecked() ? 1 : 0;
}

void CDlgSelectMesMode::takeValues()
{
    if (local_->isChecked())
        m_mode = 0;
    else if (remote_->isChecked())
        m_mode = 1;
    m_others = others_->isChecked() ? 1 : 0;
}

} // namespace ztx
