#include "platform/gui/arrow_picture.h"

#include "platform/gui/gdi_rules.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <QImage>

namespace ztx {

QPixmap trianglesPicture(const QColor& face, const QColor& ink, const std::vector<QPolygon>& triangles, bool outline)
{
    QPixmap picture(kArrowPictureWidth, kArrowPictureHeight);
    picture.fill(face);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (outline) {
        QPen pen(ink);
        pen.setWidth(0);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.setBrush(ink);
    for (const QPolygon& triangle : triangles)
        painter.drawPolygon(triangle);
    return picture;
}

QPixmap arrowPicture(ArrowDirection direction, const QColor& colour)
{
    // The triangle spans the width and half the height, centred.
    const int w = kArrowPictureWidth;
    const int top = kArrowPictureHeight / 4;
    const int bottom = kArrowPictureHeight - top;
    QPolygon triangle;
    if (direction == ArrowDirection::Up)
        triangle << QPoint(w / 2, top) << QPoint(w - 1, bottom) << QPoint(0, bottom);
    else
        triangle << QPoint(0, top) << QPoint(w - 1, top) << QPoint(w / 2, bottom);
    return trianglesPicture(Qt::transparent, colour, {triangle}, false);
}

void setArrowPicture(QAbstractButton* button, ArrowDirection direction)
{
    const QColor colour = button->palette().color(QPalette::Active, QPalette::ButtonText);
    button->setIcon(QIcon(arrowPicture(direction, colour)));
    button->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
    button->setText({});
}

QPixmap pageArrowPicture(PageArrows kind, const QColor& text, const QColor& face)
{
    QImage image(kArrowPictureWidth, kArrowPictureHeight, QImage::Format_RGB32);
    image.fill(face);
    GdiPainter painter(&image);
    painter.setPen(gdiPen(text));
    painter.setBrush(text);
    auto triangle = [&](int apex, int base) {
        painter.polygon(QPolygon({QPoint(7, apex), QPoint(2, base), QPoint(12, base)}));
    };
    switch (kind) {
    case PageArrows::TwoUp:
        triangle(0, 8);
        triangle(11, 19);
        break;
    case PageArrows::OneUp:
        triangle(5, 13);
        break;
    case PageArrows::OneDown:
        triangle(13, 5);
        break;
    case PageArrows::TwoDown:
        triangle(8, 0);
        triangle(19, 11);
        break;
    }
    return QPixmap::fromImage(image);
}

void setPageArrowPicture(QAbstractButton* button, PageArrows kind)
{
    const QPalette& palette = button->palette();
    button->setIcon(QIcon(pageArrowPicture(kind, palette.color(QPalette::Active, QPalette::ButtonText),
                                           palette.color(QPalette::Active, QPalette::Button))));
    button->setIconSize(QSize(kArrowPictureWidth, kArrowPictureHeight));
    button->setText({});
}

void drawHeadingArrow(GdiPainter& painter, int x, ArrowDirection direction, int yOffset)
{
    const int o = yOffset;
    if (direction == ArrowDirection::Down) {
        painter.line(x, 17 + o, x, 28 + o);
        painter.line(x - 3, 22 + o, x, 27 + o);
        painter.line(x + 3, 22 + o, x, 27 + o);
    } else {
        painter.line(x, 27 + o, x, 16 + o);
        painter.line(x - 3, 22 + o, x, 17 + o);
        painter.line(x + 3, 22 + o, x, 17 + o);
    }
}

} // namespace ztx
