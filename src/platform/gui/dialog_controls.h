// Building a dialog's controls in code where its template put them: each
// control goes into its parent at the template's rectangle in dialog units
// (platform/gui/dialog_units.h) under the name the tests find it by.
#pragma once

#include "platform/gui/dialog_units.h"

#include <QLabel>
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

// The name a control of template id `id` goes by: "id_<id>".
inline QString controlName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

// A static text at its rectangle; named only when it has an id of its own.
inline QLabel* placeText(QWidget* parent, const QString& text, int x, int y, int width, int height, int id = -1)
{
    return placeControl(new QLabel(text, parent), parent, id < 0 ? QString() : controlName(id), x, y, width, height);
}

} // namespace ztx
