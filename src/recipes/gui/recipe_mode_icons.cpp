#include "recipes/gui/recipe_mode_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

namespace ztx {

namespace {

QPixmap blank()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    return p;
}

QPixmap draw(int mode)
{
    QPixmap p = blank();
    if (mode < 1 || mode > 6)
        return p;
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QColor(0x40, 0x40, 0x40));
    g.setBrush(Qt::white);
    g.drawRect(0, 0, 15, 15);
    switch (mode) {
    case 1: { // a spectrum of peaks
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x00, 0x60, 0xc0));
        const int h[] = {3, 9, 5, 12, 4, 7};
        for (int i = 0; i < 6; ++i)
            g.drawRect(2 + i * 2, 14 - h[i], 1, h[i]);
        break;
    }
    case 2: { // lines over time
        g.setPen(QPen(QColor(0xc0, 0x20, 0x20), 1));
        g.drawPolyline(QPolygon({QPoint(2, 11), QPoint(5, 8), QPoint(8, 9), QPoint(11, 4), QPoint(13, 5)}));
        g.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
        g.drawPolyline(QPolygon({QPoint(2, 13), QPoint(6, 12), QPoint(9, 13), QPoint(13, 11)}));
        break;
    }
    case 3: { // the raw sweep
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(QColor(0x80, 0x00, 0x80), 1.2));
        QPainterPath path(QPointF(2, 8));
        for (int x = 2; x <= 13; ++x)
            path.lineTo(x, 8 - 4.5 * std::sin((x - 2) * 0.9));
        g.setBrush(Qt::NoBrush);
        g.drawPath(path);
        break;
    }
    case 4: { // a target
        g.setPen(QColor(0x00, 0x60, 0x60));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(3, 3, 9, 9);
        g.drawLine(7, 1, 7, 14);
        g.drawLine(1, 7, 14, 7);
        break;
    }
    case 5: { // a flame
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xe0, 0x60, 0x00));
        QPainterPath flame(QPointF(8, 2));
        flame.cubicTo(QPointF(13, 7), QPointF(12, 14), QPointF(8, 14));
        flame.cubicTo(QPointF(4, 14), QPointF(3, 8), QPointF(8, 2));
        g.drawPath(flame);
        g.setBrush(QColor(0xff, 0xd0, 0x40));
        g.drawEllipse(QPointF(8, 11), 2, 2.5);
        break;
    }
    case 6: { // "He"
        QFont f = g.font();
        f.setPixelSize(9);
        f.setBold(true);
        g.setFont(f);
        g.setPen(QColor(0x20, 0x20, 0xa0));
        g.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("He"));
        break;
    }
    }
    return p;
}

} // namespace

const QIcon& recipeModeIcon(int mode)
{
    static const std::array<QIcon, kRecipeModeIcons> icons = [] {
        std::array<QIcon, kRecipeModeIcons> a;
        for (int m = 0; m < kRecipeModeIcons; ++m)
            a[size_t(m)] = QIcon(draw(m));
        return a;
    }();
    return icons[size_t(mode >= 0 && mode < kRecipeModeIcons ? mode : 0)];
}

} // namespace ztx
