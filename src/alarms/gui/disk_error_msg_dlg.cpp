#include "alarms/gui/disk_error_msg_dlg.h"

#include "alarms/gui/dialog_template.h"

#include <QLabel>
#include <QPushButton>

using namespace ztx;

CDiskErrorMsgDlg::CDiskErrorMsgDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setTemplate(this, 307, 132, QStringLiteral("Tarnova RGA"), dialogFont());
    MessageStatic = addStatic(this, 1049, QString(), 13, 13, 281, 23);
    MessageStatic->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MessageStatic->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MessageStatic->setWordWrap(true);
    addStatic(this, 0, QStringLiteral("Implement one of the following measures"), 13, 42, 241, 13);
    addStatic(this, 0, QStringLiteral("*Localize destination to save by [Selection] button in [Sensor type] dialog."), 17,
              61, 278, 13);
    addStatic(this, 0, QStringLiteral("*Take off discarded file, and make free space by moving file to other media."), 17,
              80, 277, 13);
    QPushButton* ok = addButton(this, 1, QStringLiteral("OK"), 128, 108, 50, 14, true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CDiskErrorMsgDlg::SetMessage(const QString& text)
{
    MessageStatic->setText(text);
    centreOver(this, parentWidget());
    raise();
    activateWindow();
}

QString CDiskErrorMsgDlg::message() const
{
    return MessageStatic->text();
}

void CDiskErrorMsgDlg::OnOK()
{
    hide();
    // Freed once the click that got here has returned.
    deleteLater();
}
