#include "alarms/gui/color_static.h"

#include "settings/gui/graph_pen_set.h"

#include <QEvent>

namespace ztx {

CColorStatic::CColorStatic(QWidget* parent) : QLabel(parent)
{
    // The background is the face colour of this moment; a later change of
    // the colour scheme leaves it, as the brush made at construction did.
    background_ = palette().color(QPalette::Active, QPalette::Button);
    TextColor = toColorRef(palette().color(QPalette::Active, QPalette::ButtonText));
    setAutoFillBackground(true);
    applyColours();
}

void CColorStatic::setTextColor(COLORREF colour)
{
    TextColor = colour;
    applyColours();
    update();
}

void CColorStatic::applyColours()
{
    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, background_);
        if (group != QPalette::Disabled)
            p.setColor(group, QPalette::WindowText, toQColor(TextColor));
    }
    setPalette(p);
}

void CColorStatic::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new application palette would bring its own face colour: keep ours.
    if (event->type() == QEvent::PaletteChange && palette().color(QPalette::Window) != background_)
        applyColours();
}

} // namespace ztx
