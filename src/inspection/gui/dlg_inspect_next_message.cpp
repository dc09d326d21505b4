#include "inspection/gui/dlg_inspect_next_message.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace ztx {

CDlgInspectNextMessage::CDlgInspectNextMessage(QWidget* parent) : QDialog(parent), edit_(new QLineEdit)
{
    setObjectName(QStringLiteral("id_431"));
    setFont(dialogFont());
    setModal(false);
    placeControl(new QLabel(QStringLiteral("次のステップまで")), this, QString(), 7, 9, 70, 9);
    placeControl(edit_, this, QStringLiteral("id_%1").arg(IDC_REMAINING), 80, 7, 30, 12);
    edit_->setAlignment(Qt::AlignRight);
    placeControl(new QLabel(QStringLiteral("秒")), this, QString(), 113, 9, 15, 9);
    auto* stop = placeControl(new QPushButton(QStringLiteral("中止")), this, QStringLiteral("id_1"), 7, 26, 50, 14);
    auto* add = placeControl(new QPushButton(QStringLiteral("延長")), this, QStringLiteral("id_3"), 62, 26, 50, 14);
    auto* hide = placeControl(new QPushButton(QStringLiteral("Close")), this, QStringLiteral("id_2"), 117, 26, 40, 14);
    connect(stop, &QPushButton::clicked, this, &CDlgInspectNextMessage::OnOK);
    connect(add, &QPushButton::clicked, this, &CDlgInspectNextMessage::OnAddTime);
    connect(hide, &QPushButton::clicked, this, &QDialog::hide);
    setFixedSize(dluRect(0, 0, 164, 46).size());
}

void CDlgInspectNextMessage::UpdateData()
{
    edit_->setText(QString::number(m_remainingSeconds));
}

void CDlgInspectNextMessage::OnOK()
{
    // The step machine ends the window at its next tick.
    m_stop = 1;
}

QPointer<CDlgInspectNextMessage>& inspectPromptSlot(int sensor)
{
    static std::array<QPointer<CDlgInspectNextMessage>, 33> promptSlots;
    return promptSlots[size_t(sensor >= 1 && sensor <= 32 ? sensor : 0)];
}

void CDlgInspectNextMessage::OnAddTime()
{
    m_remainingSeconds += m_waitSeconds;
}

} // namespace ztx
