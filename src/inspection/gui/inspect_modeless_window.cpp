#include "inspection/gui/inspect_modeless_window.h"

#include "platform/gui/dialog_font.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace ztx {

InspectModelessWindow::InspectModelessWindow(QWidget* parent) : QDialog(parent)
{
    setFont(dialogFont());
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool InspectModelessWindow::pause(int ms)
{
    const QPointer<InspectModelessWindow> alive(this);
    if (wait) {
        wait(ms);
    } else {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return alive && !closed_;
}

void InspectModelessWindow::finishClose()
{
    if (closed_)
        return;
    closed_ = true;
    hide();
    if (onClosed)
        onClosed();
    deleteLater();
}

void InspectModelessWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void InspectModelessWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    reject();
}

} // namespace ztx
