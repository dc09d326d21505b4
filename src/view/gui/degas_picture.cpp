#include "view/gui/degas_picture.h"

#include "platform/gui/gdi_rules.h"

#include <QImage>

namespace ztx {

void drawDegasPanel(QImage& surface, const DegasPanelTexts& texts, const DegasPanelLook& look)
{
    if (surface.isNull())
        return;
    GdiPainter gdi(&surface);
    // Opaque cells: each value overwrites the last one at its place.
    gdi.setBackgroundMode(TextBackground::Opaque);
    gdi.setBackgroundColor(look.face);
    gdi.setTextColor(look.text);
    gdi.setFont(look.normal);
    gdi.textOut(10, 80, texts.clock);
    gdi.textOut(200, 200, texts.current);
    gdi.textOut(200, 40, texts.end);
    gdi.textOut(100, 200, texts.elapsed);
    gdi.setFont(look.large);
    gdi.textOut(200, 80, QStringLiteral("Remaining"));
    gdi.textOut(200, 120, texts.remaining);
}

} // namespace ztx
