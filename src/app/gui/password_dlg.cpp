#include "app/gui/password_dlg.h"

#include "platform/gui/message_service.h"
#include "settings/settings_lock.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPasswordDlg::CPasswordDlg(QWidget* parent) : QDialog(parent), m_iterations(ztx::kPasswordIterations)
{
    setWindowTitle(QStringLiteral("Password"));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("state"));
    layout->addWidget(state_);
    auto* form = new QFormLayout;
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    password_ = edit("password");
    newPassword_ = edit("newPassword");
    confirm_ = edit("confirmPassword");
    form->addRow(QStringLiteral("Password"), password_);
    form->addRow(QStringLiteral("New password"), newPassword_);
    form->addRow(QStringLiteral("New password again"), confirm_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OnOK())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CPasswordDlg::prepare()
{
    state_->setText(m_lock ? QStringLiteral("The settings are locked. OK unlocks them.")
                           : QStringLiteral("The settings are not locked. OK locks them."));
    password_->clear();
    password_->setEnabled(!m_storedHash.isEmpty());
    newPassword_->clear();
    confirm_->clear();
    m_newHash.clear();
}

void CPasswordDlg::showEvent(QShowEvent* event)
{
    prepare();
    QDialog::showEvent(event);
}

bool CPasswordDlg::OnOK()
{
    const ztx::LockDecision decision = ztx::decideLock(m_lock, password_->text().toUtf8(), m_storedHash);
    if (!decision.accepted) {
        ztx::MessageBox(QStringLiteral("The password is not correct."), ztx::MB_OK | ztx::MB_ICONEXCLAMATION);
        password_->clear();
        password_->setFocus();
        return false;
    }
    if (!newPassword_->text().isEmpty() || !confirm_->text().isEmpty()) {
        if (newPassword_->text() != confirm_->text()) {
            ztx::MessageBox(QStringLiteral("The new password and its repetition differ."),
                            ztx::MB_OK | ztx::MB_ICONEXCLAMATION);
            newPassword_->setFocus();
            return false;
        }
        m_newHash = ztx::makePasswordHash(newPassword_->text().toUtf8(), m_iterations);
    }
    m_lock = decision.newState;
    return true;
}
