#include "inspection/gui/dlg_inspect_para_result.h"

#include "platform/codepage.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace ztx {

CDlgInspectParaResult::CDlgInspectParaResult() : QDialog(nullptr), list_(new QListWidget)
{
    setObjectName(QStringLiteral("id_443"));
    setWindowTitle(QStringLiteral("Parameter"));
    setFont(dialogFont());
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Without an owner it would otherwise keep the program running after
    // its main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    placeControl(list_, this, QStringLiteral("id_%1").arg(IDC_RESULT_LIST), 7, 7, 130, 180);
    auto* close = placeControl(new QPushButton(QStringLiteral("Close")), this, QStringLiteral("id_2"), 47, 192, 50, 14);
    connect(close, &QPushButton::clicked, this, &CDlgInspectParaResult::reject);
    setFixedSize(dluRect(0, 0, 144, 212).size());
}

void CDlgInspectParaResult::OnInitDialog()
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPointSizeF(12.0);
    list_->setFont(f);
    list_->clear();
    for (const QByteArray& line : m_lines)
        list_->addItem(fromCp932(line));
}

void CDlgInspectParaResult::reject()
{
    if (closed_)
        return;
    closed_ = true;
    hide();
    if (onClosed)
        onClosed();
    deleteLater();
}

void CDlgInspectParaResult::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgInspectParaResult::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

} // namespace ztx
