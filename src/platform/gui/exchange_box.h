// How a dialog refuses an entry it cannot take (platform/data_exchange.h):
// the message in a box (OK, exclamation icon, the program's name as the
// caption unless one is given), then the focus on the refused field with its
// text selected, so the operator can type over it.
#pragma once

#include <QString>

class QWidget;

namespace ztx {

void refuseEntry(QWidget* field, const QString& message, const QString& caption = {});

} // namespace ztx
