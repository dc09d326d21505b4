#include "platform/gui/exchange_box.h"

#include "platform/data_exchange.h"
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

bool exchangeIntegerEdit(QLineEdit* edit, int low, int high, qint32& value)
{
    const Exchanged<int> e = exchangeInteger(edit->text(), low, high);
    if (!e.ok()) {
        refuseEntry(edit, e.message);
        return false;
    }
    value = *e.value;
    return true;
}

} // namespace ztx
