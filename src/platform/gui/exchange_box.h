// How a dialog refuses an entry it cannot take (platform/data_exchange.h):
// the message in a box (OK, exclamation icon, the program's name as the
// caption unless one is given), then the focus on the refused field with its
// text selected, so the operator can type over it.
#pragma once

#include <QString>
#include <QtGlobal>

class QLineEdit;
class QWidget;

namespace ztx {

void refuseEntry(QWidget* field, const QString& message, const QString& caption = {});

// An integer edit with its limits (platform/data_exchange.h) into `value`;
// a refused text is refused as above and leaves `value` as it was.
bool exchangeIntegerEdit(QLineEdit* edit, int low, int high, qint32& value);

} // namespace ztx
