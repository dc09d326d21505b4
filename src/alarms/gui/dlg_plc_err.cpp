#include "alarms/gui/dlg_plc_err.h"

#include "alarms/gui/dialog_template.h"

#include <QLabel>
#include <QPushButton>

using namespace ztx;

CDlgPlcErr::CDlgPlcErr() : QDialog(nullptr) {}

void CDlgPlcErr::Create(QWidget* owner)
{
    setParent(owner, Qt::Dialog);
    setTemplate(this, 187, 60, QStringLiteral("PLC Com Error"), dialogFont());
    messageStatic_ = addStatic(this, 1592, MessageText, 7, 14, 173, 17);
    QPushButton* ok = addButton(this, 1, QStringLiteral("OK"), 130, 39, 50, 14, true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CDlgPlcErr::accept()
{
    if (messageStatic_)
        MessageText = messageStatic_->text();
    QDialog::accept();
}
