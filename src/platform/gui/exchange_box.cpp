#include "platform/gui/exchange_box.h"

#include "platform/gui/message_service.h"

#include <QLineEdit>
#include <QWidget>

namespace ztx {

void refuseEntry(QWidget* field, const QString& message, const QString& caption)
{
    MessageBox(message, MB_OK | MB_ICONEXCLAMATION, caption);
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

} // namespace ztx
