#include "alarms/gui/arrow_images.h"

#include "platform/gui/arrow_picture.h"
#include "platform/gui/gdi_rules.h"

#include <QPainter>
#include <QPalette>

namespace ztx {

namespace {

QPolygon triangle(QPoint a, QPoint b, QPoint c)
{
    QPolygon t;
    t << a << b << c;
    return t;
}

} // namespace

QPixmap pageArrowImage(int buttonId, const QPalette& palette)
{
    std::vector<QPolygon> triangles;
    switch (buttonId) {
    case kPageUpFar:
        triangles = {triangle({7, 0}, {2, 8}, {12, 8}), triangle({7, 11}, {2, 19}, {12, 19})};
        break;
    case kPageUp:
        triangles = {triangle({7, 5}, {2, 13}, {12, 13})};
        break;
    case kPageDown:
        triangles = {triangle({7, 13}, {2, 5}, {12, 5})};
        break;
    case kPageDownFar:
        triangles = {triangle({7, 8}, {2, 0}, {12, 0}), triangle({7, 19}, {2, 11}, {12, 11})};
        break;
    default:
        return {};
    }
    return trianglesPicture(palette.color(QPalette::Active, QPalette::Button),
                            palette.color(QPalette::Active, QPalette::ButtonText), triangles);
}

void drawHeadingArrow(QPainter& painter, int x, bool up, int yOffset)
{
    const int o = yOffset;
    if (up) {
        drawGdiLine(painter, {x, 27 + o}, {x, 16 + o});
        drawGdiLine(painter, {x - 3, 22 + o}, {x, 17 + o});
        drawGdiLine(painter, {x + 3, 22 + o}, {x, 17 + o});
    } else {
        drawGdiLine(painter, {x, 17 + o}, {x, 28 + o});
        drawGdiLine(painter, {x - 3, 22 + o}, {x, 27 + o});
        drawGdiLine(painter, {x + 3, 22 + o}, {x, 27 + o});
    }
}

} // namespace ztx
