// Building a dialog's controls in code where its template put them: each
// control goes into its parent at the template's rectangle in dialog units
// (platform/gui/dialog_units.h) under the name the tests find it by.
#pragma once

#include "platform/gui/dialog_units.h"

#include <QString>
#include <QWidget>

namespace ztx {

template <typename W>
W* placeControl(W* widget, QWidget* parent, const QString& name, int x, int y, int width, int height)
{
    widget->setParent(parent);
    if (!name.isEmpty())
        widget->setObjectName(name);
    widget->setGeometry(dluRect(x, y, width, height));
    return widget;
}

} // namespace ztx
